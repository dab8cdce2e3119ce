#pragma once
// FrmMain "Enviar Email": the mail composer. One window for the whole
// program; openers write its boxes or hand a Rascunho (mail/rascunho.h)
// and the shared hand-over values (a page in caminhoarquivo, a file in
// arquivoanexo/arquivorelatorio), which it takes when it activates.
//
// frmmain.cpp      the form: boxes, pickers, attachments, templates, Reset,
//                  opening, activation and the close question
// frmmain_editor.cpp  the HTML editor: commands, Abrir, Salvar, printing,
//                  the source and preview tabs, the changed flag
// frmmain_send.cpp Enviar: its checks, the archive record, the SMTP road
//                  with its progress, the hand-off road, the picture pass

#include <QString>
#include <optional>
#include <vector>

#include "mail/archive_writers.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTextEdit;
class QToolButton;

namespace mail {

class clsSendMail;
struct Rascunho;

// The composer's page has been typed in since the last Salvar; one value
// for the whole program.
bool& documentoalterado();

// The icon key of an attachment by its name: "a" for ".pdf", "b" for
// ".xls", "c" for ".doc" anywhere in the name (in that order, any case),
// else "d".
QString iconedoanexo(const QString& nome);

// The user's mail folder: documentos/<login>/email under the data folder;
// nothing when the login cannot be one folder name.
std::optional<QString> pastaemailusuario();

class FrmMain : public ui::FormBase {
  Q_OBJECT
 public:
  FrmMain();
  ~FrmMain() override;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // The draft into the boxes it gives a value for, and its attachments
  // whose file exists into the list.
  void recebe(const Rascunho& rascunho);

  // --- the form (frmmain.cpp)
  void cmdTo_Click();
  void cmdBCC_Click();
  void cmdAttach_Click();
  void vera_Click();
  void exclilk_Click();
  void listdocs_MouseDown();
  void File1_DblClick();
  void cmdReset_Click();
  void cmdExit_Click();
  // An attachment entry: its shown name, icon key from the name and path.
  void adicionaanexo(const QString& chave, const QString& nome, const QString& caminho);
  // The full paths of the entries, in list order.
  QStringList caminhosanexos() const;
  // Fills the template list from the user's mail folder.
  void atualizamodelos();

  // --- the editor (frmmain_editor.cpp)
  void comando(int numero);
  void mnuFileOpen_Click();
  void mnuFileSave_Click();
  void tblPrintFile_Click();
  void tblBodyDialog_Click();
  void SSTab2_Click(int anterior);
  void cmdApply_Click();
  void cmdCancel_Click();
  // Loads a page file into the editor; false, the page kept, when it
  // cannot be read.
  bool carregapagina(const QString& caminho);
  // The editor's page as HTML.
  QString paginahtml() const;
  // The preview file, in the user's cache folder.
  static QString arquivoprevisao();

  // --- sending (frmmain_send.cpp)
  void cmdSend_Click();
  void enviaemail(const QString& destinatarios);
  void SendMessagem1();
  void EmbeddImage();
  static QString findFilename(const QString& caminho);
  void poSendMail_Progress(int PercentComplete);
  void poSendMail_SendFailed(const QString& Explanation);
  void poSendMail_SendSuccesful();

  QLineEdit* txtfrom = nullptr;
  QLineEdit* txtTo = nullptr;
  QPushButton* cmdTo = nullptr;  // "Para..."
  QLineEdit* txtCC = nullptr;
  QPushButton* cmdBCC = nullptr;  // "CC..."
  QLineEdit* txtsubject = nullptr;
  // The attachments: shown name, path in Qt::UserRole, key in UserRole + 1,
  // icon key in UserRole + 2.
  QListWidget* listdocs = nullptr;
  QListWidget*& anexos = listdocs;
  QPushButton* cmdAttach = nullptr;
  QPushButton* ActiveButton3 = nullptr;
  QListWidget* File1 = nullptr;  // "Modelos"
  QCheckBox* Check1 = nullptr;   // "Registrar na caixa de Saida do Outlock"
  // Why Check1 is off: the station has no mail program (shown only then).
  QLabel* lblCheck1 = nullptr;
  QPushButton* cmdSend = nullptr;
  QPushButton* cmdReset = nullptr;
  QPushButton* btnNew = nullptr;
  QPushButton* cmdExit = nullptr;
  QListWidget* List1 = nullptr;  // the domains of the last SMTP recipients
  QListWidget* List2 = nullptr;  // the files handed over for attachment
  QListWidget* List3 = nullptr;  // the picture sources of the last picture pass
  QLabel* sbStatusBar = nullptr;
  QLabel* lblMailProgress = nullptr;
  QProgressBar* Progress = nullptr;
  QWidget* Picture2 = nullptr;

  QTabWidget* SSTab2 = nullptr;  // "Mensagem", "Codigo Fonte", "Previsão"
  QTextEdit* Editor = nullptr;
  QPlainTextEdit* txtSource = nullptr;
  QPushButton* cmdApply = nullptr;
  QPushButton* cmdCancel = nullptr;
  QTextBrowser* WbrPreview = nullptr;
  QTabWidget* SSTab1 = nullptr;  // the formatting strip

  QString corpohtml;
  QString listaimagens;
  double percentualenvio = 0;
  int enviadook = 0;
  // Page colours applied by "Body Dialog"; nothing fills them.
  QString corfundo, cortexto, corlink, corvisitado, corativo;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void montaeditor();
  int novachave() const;
  QToolButton* botao(QWidget* barra, const QString& nome, const QString& dica, int numero);

  int abaanterior_ = 0;
  QString pastaabrir_;  // where Abrir starts: the folder Salvar last set
  bool bordas_ = true, detalhes_ = false;

  clsSendMail* poSendMail = nullptr;
  // The SMTP road's run: messages sent and failed, the current recipient
  // and the rows recorded for it.
  int mensagens_ = 0;
  int enviadas_ = 0;
  int atual_ = 0;
  QString destinatarioatual_;
  GravacaoEnviado gravados_;
};

}  // namespace mail
