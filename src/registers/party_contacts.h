#pragma once
// The contacts, linked documents and stored mail that the supplier, carrier
// and bank registers carry alike, for the party of the register's kind
// (TipoFornecedor, TipoTransportador, TipoBanco) whose code is in its code box: the
// address entry with its grid, the mail tab (sent and received lists, the
// viewer's panes and the attachments panel), the documents list with its
// pop-up menu and the documents editor, the release panel that guards a
// document's deletion, and the mail composer opened for the party.
// The forms keep their own boxes and lists and hand them over; what the
// component builds it names as the registers name it.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;
class QWidget;

namespace db {
class DataControl;
}
namespace mail {
class VisorEmail;
}
namespace ui {
class DataGrid;
class FloatingPanel;
class FormBase;
class FormBuilder;
class ListView;
}  // namespace ui

namespace registers {

struct DocumentoHistorico;

// The documents editor opened on the party's linked document of that name.
void abreeditordocumento(int tipoparte, const QString& codigo, const QString& nome);
// The linked documents listed, keyed A1, A2...
void mostradocumentos(ui::ListView& lista, const std::vector<DocumentoHistorico>& documentos);

class ContatosParte : public QObject {
 public:
  // The form's own controls the component works on.
  struct Controles {
    QLineEdit* codigo = nullptr;  // t(0)
    QLineEdit* email = nullptr;   // the address box
    QLineEdit* nome = nullptr;    // t(28)
    QLineEdit* cargo = nullptr;   // t(29)
    ui::DataGrid* enderecos = nullptr;
    db::DataControl* Adodc1 = nullptr;
    db::DataControl* lista = nullptr;  // the mail lists' data control
    ui::ListView* listdocs = nullptr;
    QPushButton* ok = nullptr;  // the address "Ok"
  };
  // `carregada` tells whether a party is on the form; `refazdocumentos`
  // lists its documents again after one was deleted.
  ContatosParte(ui::FormBase& form, int tipo, const Controles& c, std::function<bool()> carregada,
                std::function<void()> refazdocumentos);

  // Whether the party of a code is on file, for a register outside this
  // area (the bank's); a supplier or carrier is looked up in its table.
  void setCadastrada(std::function<bool(const QString& codigo)> cadastrada) { cadastrada_ = std::move(cadastrada); }

  // Builds the mail tab's controls into the page; and the release panel
  // and the documents menu over the form, wiring the address entry too.
  void montaemail(ui::FormBuilder& b, QWidget* pagina);
  void montapainel(ui::FormBuilder& b, QWidget* pai);

  // The address "Ok" and the deletion of an address (a double click on
  // the grid).
  void gravaendereco();
  void excluiendereco();

  // The mail lists and the viewer.
  void enviados();
  void recebidos();
  void DBGrid2_DblClick();
  void DBGrid3_DblClick();
  void Picture2_Click();
  void ListView1_DblClick();

  // The documents.
  void editadocumento();
  void novodocumento(int tipodocumento);
  void excdocs_Click();
  void CommandXPFree8_Click();  // Ok of the release panel

  // "Enviar Email".
  void envmail_Click();

  // The release panel hidden with its password box emptied.
  void fechapainel();

  // The mail tab.
  QPushButton* CommandXPFree3 = nullptr;  // "Enviados"
  QPushButton* CommandXPFree4 = nullptr;  // "Recebidos"
  ui::DataGrid* DBGrid2 = nullptr;        // sent mail
  ui::DataGrid* DBGrid3 = nullptr;        // received mail
  mail::VisorEmail* emailview = nullptr;
  QTextEdit* RichTextBox2 = nullptr;
  QPushButton* Picture2 = nullptr;  // the attachment marker
  ui::FloatingPanel* vbActiveContainer1 = nullptr;
  ui::ListView* ListView1 = nullptr;
  // The release panel.
  ui::FloatingPanel* panx = nullptr;
  QLabel* aviso = nullptr;  // Label10(5)
  QLineEdit* Text4 = nullptr;
  QPushButton* CommandXPFree8 = nullptr;
  // The documents list's pop-up menu.
  QMenu* menudocumentos = nullptr;

 private:
  QString codigo() const;
  void mostraemail(bool enviado);

  ui::FormBase& form_;
  const int tipo_;
  const Controles c_;
  std::function<bool()> carregada_;
  std::function<void()> refazdocumentos_;
  std::function<bool(const QString&)> cadastrada_;
  QString documento_;  // the file the release panel would delete
};

}  // namespace registers
