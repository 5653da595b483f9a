#pragma once

// The settings file "./sound_card_workspace_file.VXconfig": one JSON object in
// the working directory. The live values are kept in gSystemSetting and
// WS_DATA_PATH (app/Globals.h).
//
// Every write is atomic (platform/AtomicFileWriter.h), so a crash never leaves
// half a file. The key writers read the file, change one key and write it
// back; the other keys (unknown ones included) are kept. No path reads more
// than kMaxSettingsFileBytes + 1 bytes of the file. A file that cannot be
// read as a settings document (it cannot be read, does not parse, holds no
// JSON object or is larger than kMaxSettingsFileBytes) changes nothing at
// start-up; a key writer first keeps it by renaming it to "<file>.bak" (never
// by copying it) and then writes the complete settings in use plus the
// written keys; when it cannot be kept, nothing is written and the writer
// fails. An open that fails is not retried. Something other than a regular
// file in the file's place (a named pipe, a device; also through a symbolic
// link) counts as unreadable: it is never opened, renamed nor written.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// A settings document is well below 1 KB; a file larger than this is not
// read (nor parsed) at all.
constexpr int kMaxSettingsFileBytes = 1024 * 1024;

// The file name, relative to the working directory.
QString settingsFileName();
// The absolute path of the settings file in the current working directory.
QString settingsFilePath();

// The file's bytes, when it exists and can be read as a regular file
// (never blocking). False otherwise.
bool readSettingsFileBytes(QByteArray *out);

// Start-up: sets the defaults, then reads the file or creates it with them.
void loadOrCreateSettingsFile();

// Sets gSystemSetting and WS_DATA_PATH to their defaults (WS_DATA_PATH = the
// absolute current directory).
void setDefaultSettings();

// Copies the file's keys into gSystemSetting and WS_DATA_PATH. A document that
// does not parse, holds no JSON object or is too large changes nothing; a missing or mistyped key gives an empty
// string or false. When "AutoCheckUpdate" is absent it is added to the file.
void readSettingsFile(const QByteArray &bytes);

// A complete settings document of the live values (all fourteen keys), as an
// object and as indented text.
QJsonObject buildSettingsObject();
QByteArray buildSettingsDocument();

// Read-modify-write of one key (or several at once). Returns false when the
// file does not exist (nothing is written then) or cannot be read or written.
// An unreadable document is kept as "<file>.bak" and replaced as described
// above.
bool writeSettingsKey(const QString &key, const QJsonValue &value);
bool writeSettingsKeys(const QJsonObject &values);

// The key writers named after the keys they write, from gSystemSetting.
bool writeAutoCheckUpdate();
bool writeLastWorkspaceOpened();          // model Dalvo
bool writeLastWorkspaceOpenedKey(const QString &key, const QString &name);
// "WS_DATA_PATH" from WS_DATA_PATH: the root the workspaces were moved to is
// kept however the program ends.
bool writeWorkspaceRoot();

// The workspace root: WS_DATA_PATH, or the working directory when it is empty.
QString workspaceRoot();

// The settings page's writer: replaces exactly the keys "Language",
// "WS_DATA_PATH", "InterfaceSize", "FollowSystem", "SelfStart",
// "LastWorkspaceOpened" (from gSystemSetting), "AutoSaveWorkspace" and
// "AutoCheckUpdate" with the values of edit and workspaceRoot; every other
// key stays. A file that does not parse, or holds no JSON object, is left
// untouched.
struct SystemSettingData;
enum class EditedSettingsWrite { Written, NoFile, Unreadable, NotJson, WriteFailed };
EditedSettingsWrite writeEditedSettings(const SystemSettingData &edit, const QString &workspaceRoot);
