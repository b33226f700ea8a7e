#pragma once
// The tables both backends share, and the statements they both run. Parameters are written $1, $2, …
// in order of first use, which PostgreSQL and SQLite read alike.
//
//   user_data        the latest record per user: what GetUserData answers
//   record_versions  every kept version, numbered 1, 2, … per user; flagged when a plainly
//                    behind upload replaced it
namespace oak_server::StoreSchema {

inline constexpr const char* kCreateLatest =
    "CREATE TABLE IF NOT EXISTS user_data ("
    " user_id    TEXT PRIMARY KEY NOT NULL,"
    " data_json  TEXT NOT NULL,"
    " version    TEXT NOT NULL,"
    " created_at BIGINT NOT NULL,"
    " updated_at BIGINT NOT NULL)";

inline constexpr const char* kCreateVersions =
    "CREATE TABLE IF NOT EXISTS record_versions ("
    " user_id       TEXT NOT NULL,"
    " number        BIGINT NOT NULL,"
    " data_json     TEXT NOT NULL,"
    " version       TEXT NOT NULL,"
    " stored_at     BIGINT NOT NULL,"
    " size_bytes    BIGINT NOT NULL,"
    " key_stage     BIGINT,"
    " total_coin    BIGINT,"
    " total_diamond BIGINT,"
    " level_castle  BIGINT,"
    " flagged       INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY (user_id, number))";

inline constexpr const char* kSelectLatest = "SELECT data_json FROM user_data WHERE user_id = $1";

inline constexpr const char* kInsertLatest =
    "INSERT INTO user_data (user_id, data_json, version, created_at, updated_at)"
    " VALUES ($1, $2, $3, $4, $4) ON CONFLICT (user_id) DO NOTHING";

inline constexpr const char* kUpsertLatest =
    "INSERT INTO user_data (user_id, data_json, version, created_at, updated_at)"
    " VALUES ($1, $2, $3, $4, $4) ON CONFLICT (user_id) DO UPDATE SET"
    " data_json = excluded.data_json, version = excluded.version, updated_at = excluded.updated_at";

inline constexpr const char* kSelectNewestVersion =
    "SELECT number, key_stage, level_castle FROM record_versions WHERE user_id = $1"
    " ORDER BY number DESC LIMIT 1";

// The version holding the most progress: the highest key_stage, then levelCastle; the newest of equals.
inline constexpr const char* kSelectBestVersion =
    "SELECT number, key_stage, level_castle FROM record_versions WHERE user_id = $1"
    " AND key_stage IS NOT NULL AND level_castle IS NOT NULL"
    " ORDER BY key_stage DESC, level_castle DESC, number DESC LIMIT 1";

inline constexpr const char* kFlagVersion =
    "UPDATE record_versions SET flagged = 1 WHERE user_id = $1 AND number = $2";

// $1 user, $2 number, $3 record, $4 app version, $5 time, $6 size, $7.. key figures
inline constexpr const char* kInsertVersion =
    "INSERT INTO record_versions (user_id, number, data_json, version, stored_at, size_bytes,"
    " key_stage, total_coin, total_diamond, level_castle) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)";

// $1 user, $2 newest number - kept count, $3 now - kept age, $4 the best version (never trimmed)
inline constexpr const char* kTrimVersions =
    "DELETE FROM record_versions WHERE user_id = $1 AND number <= $2 AND stored_at < $3 AND flagged = 0"
    " AND number <> $4";

inline constexpr const char* kListVersions =
    "SELECT number, stored_at, size_bytes, version, key_stage, total_coin, total_diamond, level_castle, "
    "flagged"
    " FROM record_versions WHERE user_id = $1 ORDER BY number";

inline constexpr const char* kSelectVersion =
    "SELECT data_json, version FROM record_versions WHERE user_id = $1 AND number = $2";

}  // namespace oak_server::StoreSchema
