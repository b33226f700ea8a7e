#pragma once
// The preferences store: integers and strings by key, kept in the SQLite file `prefs.sqlite`
// of the data folder, table prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN
// ('int','string')), value NOT NULL).
//
// Reads and writes work on an in-memory view; Save() commits every change since the last
// successful Save() in one transaction, so a crash or a failed write leaves the previous save
// whole. Changes not saved are lost when the store is closed. Main thread only.
//
// The store opens itself on first use in Paths::DataDir(); tests open it elsewhere.
// A file that cannot be opened or is not a preferences database is never overwritten: the
// store then runs in memory only (one log line) and Save() returns false.
//
// A data folder (or file) that cannot be written is opened read-only: the stored values load
// as usual, changes stay in memory and Save() returns false (one log line for the run). The
// folder counts as read-only when SQLite cannot write to it, or when its permission bits let
// nobody write, which also holds for a process that could write anyway (root).
//
// Backups: after a successful Save() the file is copied (SQLite's backup API) to
// prefs.sqlite.backup-1, the older copies moving on to -2 and -3, at most once every
// kBackupIntervalSeconds (a Save(Backup::RefreshNewest) in between rewrites backup-1 only). At Open, a file that cannot be opened or fails its integrity check is
// renamed prefs.sqlite.damaged-<UTC time> and the newest good copy takes its place (one line);
// with no good copy the file is left as it is and the store runs in memory, as above.
//
// A save that cannot be written (disk full, I/O error) keeps the previous one, logs once per run
// and calls the write-failure listener once, so the game can tell the player.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Prefs {

/// Rotating copies of the last good saves kept beside the file.
inline constexpr int kBackupCount = 3;
inline constexpr int64_t kBackupIntervalSeconds = 60;

/// Opens (creating if needed) DIR/prefs.sqlite, closing any store open before.
/// Returns false (one log line) if the file is unusable; the store then works in memory.
bool Open(const std::string& dir);
/// Opens an empty store that never touches a file (for a run that must leave the data folder
/// alone); Save() changes nothing and IsReadOnly() is true.
void OpenInMemory();
/// Closes the store, dropping unsaved changes. The next use reopens in Paths::DataDir().
void Close();
bool IsOpen();
/// True when the file was opened read-only: nothing will be saved this run.
bool IsReadOnly();
/// Full path of the file in use (empty when none).
const std::string& FilePath();

/// The stored integer, or `defaultValue` if the key is absent or holds a string.
int GetInt(const std::string& key, int defaultValue = 0);
/// The stored string, or `defaultValue` if the key is absent or holds an integer.
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetInt(const std::string& key, int value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
/// True if the key holds an integer (false if absent or a string).
bool HasInt(const std::string& key);
void DeleteKey(const std::string& key);
/// The stored text of a row that could not be read as its kind (an "int" row holding text, a
/// real or a number outside 32 bits, or a row of an unknown kind); such a key reads as absent.
/// nullopt once the key has been written or deleted.
std::optional<std::string> UnreadableValue(const std::string& key);
void DeleteAll();

/// What a successful Save() does with the backups: rotate them when the newest is
/// kBackupIntervalSeconds old, or also, sooner, bring the newest one up to this save (for a save
/// too valuable to lose with the file, such as a won stage).
enum class Backup { WhenDue, RefreshNewest };

/// Commits the changes in one transaction. On failure everything written by this call is
/// rolled back, the changes stay pending for the next Save(), one line is logged and the
/// result is false.
bool Save(Backup backup = Backup::WhenDue);

/// Path of backup `n` (1 = the newest) of the file in use.
std::string BackupPath(int n);
/// Called once per run, at the first Save() that fails to write (a read-only folder is told at
/// start instead). nullptr removes it.
void SetWriteFailureListener(std::function<void()> listener);
/// Test hook: the clock (seconds) the backup interval is measured with; nullptr: the system clock.
void SetClockForTests(std::function<int64_t()> clock);

/// Test hook: the next Save() that has changes to write fails after writing `rows` rows
/// (0 = at the first row) and rolls back, as a full disk or an I/O error would.
/// A negative value clears the hook.
void SimulateWriteFailure(int rows);

}  // namespace Prefs
