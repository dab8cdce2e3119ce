#pragma once
// The transfer form "Atualizar Sistema": the two logins, the restart point,
// the catalog list, the table options, the progress bars and "Iniciar",
// which saves the logins and runs the update (execucao.h), then ends the
// program with the run's outcome.

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "harbora/execucao.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace ui {
class FormRegistry;
}

namespace harbora {

class NavegadorFtp;

class frmftp : public ui::FormBase {
  Q_OBJECT
 public:
  explicit frmftp(const QString& pasta);
  ~frmftp() override;

  std::array<QLineEdit*, 6> Text2{};
  QLineEdit* Text3 = nullptr;
  std::array<QCheckBox*, 20> ck{};
  QCheckBox* Check10 = nullptr;  // "Selecionar Todas"
  QCheckBox* Check2 = nullptr;   // "Checar Dados"
  QPushButton* Command6 = nullptr;  // "Transferir a Base toda"
  QListWidget* lstDatBas = nullptr;
  QProgressBar* bar = nullptr;
  QProgressBar* bar1 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;  // "Iniciar"
  QPushButton* CommandXPFree8 = nullptr;  // "Parar..."
  QPushButton* CommandXPFree6 = nullptr;  // "Preencher as Tabelas"
  QPushButton* CommandXPFree5 = nullptr;  // "Corrigir"
  QPushButton* Command4 = nullptr;        // "Fazer Backup"
  QPushButton* Command5 = nullptr;        // "Restaurar Backup"
  QLineEdit* Text4 = nullptr;             // the backup folder
  QPushButton* CommandXPFree9 = nullptr;  // "..."
  // The table options, hidden until "Preencher as Tabelas".
  QGroupBox* GroupXPFree2 = nullptr;
  QCheckBox* Check3 = nullptr;            // "Somente Transf"
  QPushButton* CommandXPFree7 = nullptr;  // "Feche...."
  // "Bases de Dados": the catalogs of the whole-base transfer.
  QGroupBox* Frame1 = nullptr;
  std::array<QCheckBox*, 9> Check1{};
  QPushButton* Command1 = nullptr;  // "Iniciar"
  QPushButton* Command3 = nullptr;  // "Fechar"
  // The repair frame over lstDatBas.
  QGroupBox* GroupXPFree1 = nullptr;
  QPushButton* CommandXPFree3 = nullptr;  // "Reparar"
  QPushButton* CommandXPFree4 = nullptr;  // "Fechar"
  // "Linhas Gêmeas": the rows stored twice the structure update left for a
  // user to decide (gemeas.h).
  QPushButton* Gemeas = nullptr;

  // The FTP browser and its client mFTP, made when the form loads; no
  // command of the form reaches it.
  std::unique_ptr<NavegadorFtp> navegadorftp;

  bool alterouservidor = false;
  QString tablesx;

  void Form_Load() override;
  void Text2_Changed(int Index);
  void Check10_Click();
  void CommandXPFree8_Click();
  void CommandXPFree6_Click();
  void CommandXPFree5_Click();
  void CommandXPFree4_Click();
  // Shows "Linhas Gêmeas" over the destination; false when it cannot be opened.
  bool Gemeas_Click();
  void Command3_Click();
  // "Feche....": with "Somente Transf" the chosen tables are refreshed
  // first; false when it stopped at the empty-login warning.
  bool CommandXPFree7_Click(QString* fim = nullptr);
  // "Iniciar" of "Bases de Dados": after the question that names what the
  // server will lose and a backup of the ticked catalogs (each box the
  // catalog of its caption), every table of them refreshed, EMAILS row by
  // row like the others, and the data folder's files moved (or listed); the
  // closing box counts the tables and names those kept with the server's
  // rows; false when nothing ran.
  bool Command1_Click(QString* fim = nullptr);
  // "Reparar" on the catalog chosen in lstDatBas: true when it ends sound,
  // repaired or, after the question, recovered into a new file.
  bool CommandXPFree3_Click();
  // "Fazer Backup" and "Restaurar Backup"; false when something failed or
  // the user said no.
  bool Command4_Click();
  bool Command5_Click();
  // "...": the backup folder; false on "Caminho Inválido..".
  bool CommandXPFree9_Click();
  // "Transferir a Base toda": the options frame gives way to "Bases de
  // Dados"; after the question that names what the server will lose, every
  // table option, the hidden ones too, is chosen and run (the e-mail
  // contacts only merged, as the chosen tables' copy does), the closing box
  // says what was copied and what was not, and every catalog of "Bases de
  // Dados" is ticked for the rest; false when the user said no.
  bool Command6_Click(QString* fim = nullptr);
  // The update run, which alone resumes at the restart point and says so
  // first; false when it stopped at the empty-login warning. `fim`
  // receives the closing box's text.
  bool CommandXPFree2_Click(QString* fim = nullptr);
  // The chosen tables' entries, "TABLE;CATALOG" in upper case.
  QStringList escolhidas();

 private:
  // The logins taken from the boxes and saved; false, after the warning,
  // when a destination field is empty.
  bool gravalogins(QStringList& falhasdosarquivos);
  // A run over `tabelas` with the progress shown, ended by terminaexecucao;
  // `depois`, for a run that went to its end, adds lines to its closing box.
  bool roda(Corrida corrida, const QStringList& tabelas, QString* fim,
            const std::function<QStringList(const Execucao&)>& depois = {});
  // "Iniciar Em:" shows the restart point in hand.
  void mostraponto();
  // Asks whether the server's rows `onde` (in `tabelas`, "TABLE;CATALOG")
  // may be replaced, naming how many there are and the server's newest saves.
  bool confirmasubstituicao(const QString& onde, const QStringList& tabelas);
  // The catalogs backed up into the day's folder of Text4: that folder, or
  // empty after the failure was shown.
  QString fazbackup(const QStringList& catalogos);
  // The catalogs of lstDatBas, in its order.
  QStringList catalogosdalista() const;
  // The end of a run: its boxes and closing text; ends the program after
  // a damaged catalog.
  bool terminaexecucao(Execucao e, QString* fim, const QStringList& mais = {});
  QString pasta_;
};

void registerForms(ui::FormRegistry& forms);
// Shows the form and runs the program's event loop.
int rodafrmftp(const QString& pasta);

}  // namespace harbora
