#pragma once
// The print dialog: the printers, copies, paper, orientation and
// destination of a report; "Imprimir" runs the report request with the
// report engine; a preview turns the dialog into the preview window, whose
// top buttons export the report to PDF or Word or mail it.

#include <QPointer>
#include <memory>
#include <optional>

#include "platform/report/document.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/list_view.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace common {
class cSetDfltPrinter;
}
namespace report {
class PreviewWidget;
class Report;
}  // namespace report

namespace reports {

// The paper entries of the dialog, in the order shown; entry 0 keeps the
// template's paper.
const QStringList& papeis();
// The page size an entry stands for; invalid for entry 0 and for the
// user-defined size, which keep the template's.
QPageSize tamanhopapel(int entrada);
// The icon key of a printer by its port ("c" a printer, "e" a network
// printer; "d" and "f" the same when it is the default).
QString iconeporta(const QString& porta, bool padrao);

class Nrelatorios : public ui::FormBase {
  Q_OBJECT
 public:
  Nrelatorios();
  ~Nrelatorios() override;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Fills the printer list; the printer of this run is the default one.
  void listprinters();
  // The report runner ("Imprimir").
  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  // "Email", "Pdf", "word".
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void CommandXPFree5_Click();
  // Exports the open report to arquivorelatorio: PDF, or Word while linha
  // is "word". True when the file exists afterwards.
  bool criarpdf(bool mostra);
  // Sends one mail with an attachment to the administrator's address.
  void enviamail(const QString& txtfrom, const QString& txtsubject, const QString& HTMLContent, const QString& Atachcontent);
  // The same to another recipient (the audit copy of mailed reports).
  void enviamail(const QString& txtfrom, const QString& txtsubject, const QString& HTMLContent, const QString& Atachcontent,
                 const QString& destinatario);

  void listdocs_ItemClick();
  void listdocs_DblClick();
  // Mouse movement over the dialog's own areas: closes it after a run.
  void fechasefinalizado();

  QGroupBox* gr = nullptr;
  ui::ListView* listdocs = nullptr;
  QLabel* Label1 = nullptr;
  QListWidget* copm = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* Combo1 = nullptr;
  ui::ControlArray<QRadioButton> opt{QStringLiteral("opt")};
  QGroupBox* GroupXPFree1 = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* CommandXPFree3 = nullptr;
  QPushButton* CommandXPFree4 = nullptr;
  QPushButton* CommandXPFree5 = nullptr;
  QPushButton* fechar = nullptr;  // closes the preview
  report::PreviewWidget* CRViewer1 = nullptr;

  int indiceimpressora = 1;
  QString impressoraatual;
  QString nomeexportado;
  QString extensaoexportacao;
  // The report of the last run, and its pages once laid out.
  std::unique_ptr<report::Report> relatorioaberto;
  // True while the dialog is the preview window.
  bool emvisualizacao() const { return visualizando_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The laid-out pages of relatorioaberto; throws report::ReportError.
  const report::Document& documento();
  void executa();
  void aplicaformulas();
  bool falhasaida(int passo, int numero, const QString& texto);
  void gravaimpressao();
  void imprimevisualizado();
  QString arquivomodelo() const;

  std::unique_ptr<common::cSetDfltPrinter> impressorapadrao_;
  QString impressoraanterior_;  // the run's printer before the dialog chose one
  std::optional<report::Document> documento_;
  QPointer<ui::FormBase> chamador_;
  QString erroabertura_;
  int numeroerroabertura_ = 0;
  bool visualizando_ = false;
  bool fechando_ = false;
};

}  // namespace reports
