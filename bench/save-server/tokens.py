#!/usr/bin/env python3
"""Makes what the load test needs to run with identity checks on: an issuer key pair, its JWKS and
issuers file, and one ES256 token per player (line N is player gN's), valid for two hours.

    tokens.py FOLDER USERS
"""
import base64
import json
import sys
import time

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.hazmat.primitives.asymmetric.utils import decode_dss_signature


def b64(data: bytes) -> str:
    return base64.urlsafe_b64encode(data).rstrip(b"=").decode()


def main() -> None:
    folder, users = sys.argv[1], int(sys.argv[2])
    key = ec.generate_private_key(ec.SECP256R1())
    numbers = key.public_key().public_numbers()
    jwk = {"kty": "EC", "crv": "P-256", "kid": "load-1", "alg": "ES256", "use": "sig",
           "x": b64(numbers.x.to_bytes(32, "big")), "y": b64(numbers.y.to_bytes(32, "big"))}
    with open(f"{folder}/load.jwks.json", "w") as out:
        json.dump({"keys": [jwk]}, out)
    with open(f"{folder}/issuers.json", "w") as out:
        json.dump({"issuers": [{"issuer": "oakwarden-load-test", "audience": "oakwarden-save-server",
                                "jwks": "load.jwks.json"}]}, out)
    header = b64(json.dumps({"alg": "ES256", "typ": "JWT", "kid": "load-1"}).encode())
    now = int(time.time())
    with open(f"{folder}/tokens.txt", "w") as out:
        for n in range(users):
            claims = {"iss": "oakwarden-load-test", "aud": "oakwarden-save-server", "sub": f"g{n}",
                      "iat": now, "exp": now + 7200}
            signing_input = header + "." + b64(json.dumps(claims).encode())
            r, s = decode_dss_signature(key.sign(signing_input.encode(), ec.ECDSA(hashes.SHA256())))
            out.write(signing_input + "." + b64(r.to_bytes(32, "big") + s.to_bytes(32, "big")) + "\n")


if __name__ == "__main__":
    main()
