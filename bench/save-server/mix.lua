-- wrk script: a mix of the game's two save-server calls over 10,000 players.
-- Each request picks a random player; SET_SHARE of them upload a late-game record (Set), the
-- rest read their record back (Get). Numbers come from the environment so the runner can vary them.
local users = tonumber(os.getenv("OAK_USERS") or "10000")
local setShare = tonumber(os.getenv("OAK_SET_SHARE") or "0.2")
local path = "/Wardkeep/SaveDataUser.php"
-- OAK_PACE_MS > 0: each connection waits about that long between requests (a steady offered load,
-- 200 connections at 100 ms = 2000 requests per second) instead of sending as fast as it can.
local pace = tonumber(os.getenv("OAK_PACE_MS") or "0")

local function escape(s)
  return (s:gsub("[^%w%-%._~]", function(c) return string.format("%%%02X", string.byte(c)) end))
end

-- A record shaped like a late-game player's: every hero, every stage, 400 items.
local function record()
  local parts = {'{"Tutorial":11,"countStart":1,"key_sound":1,"key_stage":120,"key_stageDragon":87,',
    '"totalCoin":2147000000,"totalDiamond":1999999,"totalStars":360,"levelCastle":100,"countListItem":400,',
    '"_saveDay":200,"countGolbin":1,"countDragon":3,"levelHero":[150,150,150,150,150,150,150,150,150,150,150],',
    '"levelStarHero":[5,5,5,5,5,5,5,5,5,5,5],"levelTalent":[5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5],',
    '"levelTotem":[5,5,5,5,5,5],"soulStone":[9,9,9,9,9,9,9,9,9,9,9],"allHeroBattle":[10,9,8,7],',
    '"receive":[3,3,3,3],"progressMission":[120,360,40,9],"BonusSignIn":[2,2,2,2,2,2,2,2,2,2,2,2,2,2],',
    '"MonthCardBonus":[0,0],"countDayMonthCard":[0,0],"key_Pack":[1,1],"key_star":['}
  for i = 1, 120 do parts[#parts + 1] = (i > 1 and "," or "") .. "3" end
  parts[#parts + 1] = '],"levelSkilHero":['
  for i = 1, 11 do parts[#parts + 1] = (i > 1 and "," or "") .. '{"x":10.0,"y":10.0,"z":10.0,"w":1.0}' end
  parts[#parts + 1] = '],"heroesBag":['
  for h = 0, 10 do
    parts[#parts + 1] = string.format('%s{"BagID":%d,"IDItem1":%d,"IDItem2":%d,"IDItem3":%d,"IDItem4":%d,"IDItem5":%d,"IDItem6":%d}',
      h > 0 and "," or "", h, h * 6, h * 6 + 1, h * 6 + 2, h * 6 + 3, h * 6 + 4, h * 6 + 5)
  end
  parts[#parts + 1] = '],"ItemBags":['
  for i = 0, 399 do
    parts[#parts + 1] = string.format('%s{"ItemID":%d,"TypeOfItem":%d,"LevelItem":%d,"isUse":%d}',
      i > 0 and "," or "", i, i % 35, 1 + i % 20, i < 66 and 1 or 0)
  end
  parts[#parts + 1] = '],"Items":['
  for t = 0, 34 do
    parts[#parts + 1] = string.format('%s{"ItemID":%d,"TypeOfItem":%d,"LevelItem":1,"isUse":0}', t > 0 and "," or "", t, t)
  end
  parts[#parts + 1] = ']}'
  return table.concat(parts)
end

-- OAK_TOKENS names a file of identity tokens, line N for player gN (tokens.py makes it): each
-- request then carries its player's token, as the game's do.
local tokensFile = os.getenv("OAK_TOKENS") or ""
local tokens = nil

local encodedRecord
local threads = 0

function setup(thread)
  thread:set("id", threads)
  threads = threads + 1
end

function init(args)
  math.randomseed(os.time() * 100 + id)  -- each thread its own sequence
  encodedRecord = escape(record())
  if tokensFile ~= "" then
    tokens = {}
    for line in io.lines(tokensFile) do tokens[#tokens + 1] = line end
  end
end

if pace > 0 then
  function delay()
    return math.random(math.floor(pace / 2), pace + math.floor(pace / 2))
  end
end

function request()
  local n = math.random(0, users - 1)
  local user = "g" .. tostring(n)
  local headers = {}
  if tokens then headers["Authorization"] = "Bearer " .. tokens[n + 1] end
  if math.random() < setShare then
    headers["Content-Type"] = "application/x-www-form-urlencoded"
    local body = "SetUserData=&userID=" .. user .. "&DataJson=" .. encodedRecord .. "&VersionData=1.0.0"
    return wrk.format("POST", path, headers, body)
  end
  return wrk.format("GET", path .. "?GetUserData&userID=" .. user, headers)
end

function done(summary, latency, requests)
  local errors = summary.errors
  io.write(string.format("oak: requests %d, %.1f per second, p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
    summary.requests, summary.requests / (summary.duration / 1e6), latency:percentile(50) / 1000,
    latency:percentile(99) / 1000, latency.max / 1000))
  io.write(string.format("oak: errors connect %d, read %d, write %d, timeout %d, status %d\n",
    errors.connect, errors.read, errors.write, errors.timeout, errors.status))
end
