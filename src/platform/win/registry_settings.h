#pragma once
// Per-user settings by application, section and key (the store the mail
// class keeps its settings in too), one value of a plain INI file, and an
// empty message-layout class.

#include <QString>

namespace db {
class RecordSet;
}

namespace win {

// The per-user settings store: QSettings of organisation "Tarvendo" and the
// application name, the section as group. A value never written reads as
// the default. A store that cannot be written throws platform::NumberedError 75.
QString getSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue = QString());
void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);

class SmartRegistry {
 public:
  QString AppName() const { return appName_; }
  void setAppName(const QString& v) { appName_ = v; }
  QString Key() const { return key_; }
  void setKey(const QString& v) { key_ = v; }
  QString Section() const { return section_; }
  void setSection(const QString& v) { section_ = v; }
  QString Default() const { return default_; }
  void setDefault(const QString& v) { default_ = v; }

  // The setting Key of Section of AppName, or Default when it does not
  // exist; the empty text, and nothing written, unless all three are set.
  QString Setting();
  void setSetting(const QString& value);
  // The same for the setting of that name; needs AppName and Section only.
  QString NamedSetting(const QString& name);
  void setNamedSetting(const QString& name, const QString& value);

  // The last setting read or written.
  QString lastSetting() const { return last_; }

 private:
  QString appName_, section_, key_, default_, last_;
};

class clsINI {
 public:
  QString INIFile() const { return iniFile_; }
  void setINIFile(const QString& v) { iniFile_ = v; }

  // Writes Key=Value into [Section] of the file (created with the section
  // and key as needed; names match without regard to case), the value cut
  // to 128 characters. False when the file cannot be read or written, or
  // when a name or the value holds a line break (it would make other lines).
  bool WriteIni(const QString& Section, const QString& Key, const QString& Value, const QString& Filename);
  // The value of Key in [Section], at most 127 characters, without the
  // spaces around it (and one pair of enclosing quotes); the empty text when
  // it is missing or the file cannot be read.
  QString ReadIni(const QString& Section, const QString& Key, const QString& Filename);

 private:
  QString iniFile_;
};

class MsgLayout {
 public:
  // Does nothing.
  void MsgLyt(const QString& sptmessage, db::RecordSet* Recordset);
};

}  // namespace win
