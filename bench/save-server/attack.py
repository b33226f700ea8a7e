#!/usr/bin/env python3
"""Hostile and watchful clients for bench/save-server/run.sh (a measurement, not part of CTest).

    attack.py slow PORT SECONDS ADDRESSES PER_ADDRESS
        PER_ADDRESS connections from each of 127.0.1.0 .. 127.0.1.(ADDRESSES-1), each sending a
        request head one byte every 2 s and reconnecting whenever the server closes it.
    attack.py normal PORT COUNT TOKENS
        one player's Gets, one after another on a kept-alive connection: failures and latency.
    attack.py flood PORT CONNECTIONS BYTES
        CONNECTIONS writes at once, each announcing and sending a BYTES body without a token.
    attack.py watch PORT SECONDS TOKENS LOG
        20 players' Gets, and /healthz every 200 ms, for SECONDS; every answer to LOG.
    attack.py summarise LOG NAME [TIME NAME]...
        what `watch` saw, in windows named NAME between the TIMEs (seconds since the epoch).
"""
import asyncio
import random
import sys
import time

GET = "/Wardkeep/SaveDataUser.php?GetUserData&userID="


def percentile(values, p):
    if not values:
        return float("nan")
    values = sorted(values)
    return values[min(len(values) - 1, int(len(values) * p / 100))]


async def read_reply(reader):
    """The status and body of one reply; raises on a closed or broken connection."""
    head = await reader.readuntil(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split(" ")[1])
    length = 0
    for line in lines[1:]:
        if line.lower().startswith("content-length:"):
            length = int(line.split(":", 1)[1])
    body = await reader.readexactly(length) if length else b""
    if status == 100:
        return await read_reply(reader)
    return status, body


async def slow(port, seconds, addresses, per_address):
    end = time.monotonic() + seconds
    counts = {"connections": 0, "refused": 0, "timed out (408)": 0}
    held = [0]

    async def one(source):
        await asyncio.sleep(random.uniform(0, 5))  # spread the connecting over 5 s
        while time.monotonic() < end:
            try:
                reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0))
            except OSError:
                counts["refused"] += 1
                await asyncio.sleep(1)
                continue
            counts["connections"] += 1
            held[0] += 1
            text = b"GET /Wardkeep/SaveDataUser.php?GetUserData&userID=1 HTTP/1.1\r\nHost: x\r\nX-Slow: "
            try:
                for byte in text + b"a" * 1000:
                    writer.write(bytes([byte]))
                    await writer.drain()
                    try:
                        got = await asyncio.wait_for(reader.read(64), 2)
                    except asyncio.TimeoutError:
                        continue
                    if got.startswith(b"HTTP/1.1 408"):
                        counts["timed out (408)"] += 1
                    elif not got:
                        counts["refused"] += 1
                    break
            except OSError:
                pass
            held[0] -= 1
            writer.close()

    async def report():
        while time.monotonic() < end:
            await asyncio.sleep(5)
            print(f"slow: {held[0]} open", flush=True)

    tasks = [one(f"127.0.1.{a}") for a in range(addresses) for _ in range(per_address)]
    await asyncio.gather(report(), *tasks)
    print("slow: " + ", ".join(f"{v} {k}" for k, v in counts.items()))


def bearer(tokens, n):
    return f"Authorization: Bearer {tokens[n]}\r\n" if tokens else ""


async def normal(port, count, tokens):
    latencies, failures = [], 0
    reader = writer = None
    for i in range(count):
        start = time.monotonic()
        try:
            if writer is None:
                reader, writer = await asyncio.open_connection("127.0.0.1", port)
            writer.write(f"GET {GET}g7 HTTP/1.1\r\nHost: x\r\n{bearer(tokens, 7)}\r\n".encode())
            status, _ = await asyncio.wait_for(read_reply(reader), 5)
            if status != 200:
                failures += 1
        except (OSError, asyncio.IncompleteReadError, asyncio.TimeoutError, ValueError):
            failures += 1
            writer = None
        latencies.append((time.monotonic() - start) * 1000)
        await asyncio.sleep(0.02)  # 40 a second at most: within the per-address rate limit
    print(f"normal: {count} requests, {failures} failed, p50 {percentile(latencies, 50):.2f} ms, "
          f"p99 {percentile(latencies, 99):.2f} ms, max {max(latencies):.2f} ms")


async def flood(port, connections, size):
    statuses = {}

    async def one():
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port)
        except OSError:
            statuses["connect failed"] = statuses.get("connect failed", 0) + 1
            return
        writer.write(b"POST /Wardkeep/SaveDataUser.php HTTP/1.1\r\nHost: x\r\n"
                     b"Content-Type: application/x-www-form-urlencoded\r\n"
                     + f"Content-Length: {size}\r\n\r\n".encode())

        async def send():
            chunk = b"a" * 65536
            sent = 0
            try:
                while sent < size:
                    writer.write(chunk[: size - sent])
                    await writer.drain()
                    sent += len(chunk)
            except OSError:
                pass

        sender = asyncio.ensure_future(send())
        try:
            status, _ = await asyncio.wait_for(read_reply(reader), 30)
            key = str(status)
        except (OSError, asyncio.IncompleteReadError, asyncio.TimeoutError, ValueError):
            key = "no reply"
        sender.cancel()
        statuses[key] = statuses.get(key, 0) + 1
        writer.close()

    await asyncio.gather(*(one() for _ in range(connections)))
    print("flood: " + ", ".join(f"{v} x {k}" for k, v in sorted(statuses.items())))


async def watch(port, seconds, tokens, log):
    end = time.monotonic() + seconds
    out = open(log, "w")

    async def player(n):
        reader = writer = None
        while time.monotonic() < end:
            start = time.time()
            try:
                if writer is None:
                    reader, writer = await asyncio.open_connection("127.0.0.1", port)
                writer.write(f"GET {GET}g{n} HTTP/1.1\r\nHost: x\r\n{bearer(tokens, n)}\r\n".encode())
                status, _ = await asyncio.wait_for(read_reply(reader), 30)
            except (OSError, asyncio.IncompleteReadError, asyncio.TimeoutError, ValueError):
                status, writer = 0, None
            out.write(f"get {start:.3f} {status} {(time.time() - start) * 1000:.1f}\n")
            await asyncio.sleep(0.05)

    async def health():
        while time.monotonic() < end:
            start = time.time()
            try:
                reader, writer = await asyncio.open_connection("127.0.0.1", port)
                writer.write(b"GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
                status, _ = await asyncio.wait_for(read_reply(reader), 30)
                writer.close()
            except (OSError, asyncio.IncompleteReadError, asyncio.TimeoutError, ValueError):
                status = 0
            out.write(f"health {start:.3f} {status} {(time.time() - start) * 1000:.1f}\n")
            await asyncio.sleep(0.2)

    await asyncio.gather(health(), *(player(n) for n in range(20)))
    out.close()


def summarise(log, names, times):
    """Per window between the given times (seconds since the epoch): answers, refusals, slowest."""
    rows = [line.split() for line in open(log)]
    edges = [float("-inf")] + times + [float("inf")]
    for i, name in enumerate(names):
        for kind in ("get", "health"):
            chosen = [r for r in rows if r[0] == kind and edges[i] <= float(r[1]) < edges[i + 1]]
            if not chosen:
                continue
            codes = {}
            for r in chosen:
                if r[2] != "200":
                    codes[r[2]] = codes.get(r[2], 0) + 1
            ms = [float(r[3]) for r in chosen]
            print(f"{name}: {kind} {len(chosen)} answers, {sum(codes.values())} not 200 "
                  f"({', '.join(f'{v} x {k}' for k, v in sorted(codes.items())) or 'none'}), "
                  f"max {max(ms):.0f} ms")


def main():
    mode, args = sys.argv[1], sys.argv[2:]
    tokens = []
    if mode in ("normal", "watch") and len(args) > 2 and args[2] not in ("", "-"):
        tokens = [line.strip() for line in open(args[2])]
    if mode == "slow":
        asyncio.run(slow(int(args[0]), float(args[1]), int(args[2]), int(args[3])))
    elif mode == "normal":
        asyncio.run(normal(int(args[0]), int(args[1]), tokens))
    elif mode == "flood":
        asyncio.run(flood(int(args[0]), int(args[1]), int(args[2])))
    elif mode == "watch":
        asyncio.run(watch(int(args[0]), float(args[1]), tokens, args[3]))
    elif mode == "summarise":
        # LOG NAME0 TIME1 NAME1 TIME2 NAME2 ...
        summarise(args[0], args[1::2], [float(t) for t in args[2::2]])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
