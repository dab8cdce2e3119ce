/*
 * Runs the modal dialog that ties a supplier's invoice item to an own material. identificaproduto
 * hands the item over, shows the form and reads the answer from the shared codigoselecionado,
 * which the product picker also uses for the description it chose. Leaving the code box looks the
 * material up and fills the labels, and "Associar" stores what those labels and the factor box
 * hold. The grid lists the supplier's associations and deletes them, while a hidden panel
 * registers the item as a new material. Database errors are reported with the number of their step
 * and leave the dialog open.
 */
#include "registers/lernfe/lernfe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/amount_boxes.h"
#include "registers/list_row_record.h"
#include "registers/product_record.h"
#include "registers/register_values.h"
#include "registers/step_error.h"
#include "security/rights.h"

namespace registers {
namespace {

// The units the registration panel offers, in their order.
const char* const kUnidades[] = {"KG", "Un", "L", "G", "M", "M³", "M²", "Cm³", "Kgf"};

// The constructor names the form with this, and identificaproduto gets, shows and unloads it by
// the same name, so the two have to agree.
const QString kNome = QStringLiteral("lernfe");

void aviso(const QString& texto) { ui::dialogs().msgBox(texto, ui::vbOKOnly | ui::vbExclamation, common::shared().titulomsg); }

}  // namespace

// The item must be set before the modal show, which returns only once the dialog is closed; the
// answer is then read from the shared field. If the registry gives no lernfe, nothing is shown and
// the answer is "", as for a dialog closed without a choice.
QString identificaproduto(const ItemNfe& item) {
  common::Shared& s = common::shared();
  s.codigoselecionado.clear();
  if (auto* f = qobject_cast<lernfe*>(ui::forms().get(kNome))) {
    f->pergunta(item);
    ui::forms().show(kNome, ui::ShowMode::Modal);
    ui::forms().unload(kNome);
  }
  return s.codigoselecionado;
}

lernfe::lernfe() : ui::FormBase(kNome) {
  setWindowTitle(QStringLiteral("Identifique o Produto"));
  // Returning from the product picker lists the associations again and
  // shows the description the picker chose.
  setReactivatesAfterModal(true);
  resize(820, 600);
  data1 = new db::DataControl(this);
  ui::FormBuilder b(*this);
  const auto rotulo = [&](const QString& nome, const char* texto, QWidget* pai = nullptr) {
    auto* l = b.add<QLabel>(nome, pai);
    l->setText(QString::fromUtf8(texto));
    return l;
  };

  auto* layout = new QVBoxLayout(this);
  auto* item = new QGridLayout;
  Label3 = b.add<QLabel>(QStringLiteral("Label3"));
  Label5 = b.add<QLabel>(QStringLiteral("Label5"));
  Label5->setWordWrap(true);
  item->addWidget(Label3, 0, 0);
  item->addWidget(Label5, 0, 1, 1, 3);
  item->addWidget(rotulo(QStringLiteral("Label6"), "Unidade de Medida No XML da NFE"), 1, 0);
  item->addWidget(b.add(Label7, 2), 1, 1);
  item->addWidget(rotulo(QStringLiteral("Label1"), "Digite um Código Valido! Ou deixe Em branco para Ver a Listagem"), 2, 0, 1,
                  4);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"));
  item->addWidget(Text1, 3, 0);
  Label2 = b.add<QLabel>(QStringLiteral("Label2"));
  item->addWidget(Label2, 3, 1, 1, 3);
  item->addWidget(rotulo(QStringLiteral("Label8"), "Unidade de Medida No Cadastro:"), 4, 0);
  item->addWidget(b.add(Label7, 3), 4, 1);
  item->setColumnStretch(3, 1);
  layout->addLayout(item);

  // One invoice unit makes the factor times the own unit.
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  Frame1->setTitle(QStringLiteral("Converte Unidade"));
  auto* conversao = new QHBoxLayout(Frame1);
  conversao->addWidget(rotulo(QStringLiteral("Label9"), "Converter Unidade De:", Frame1));
  conversao->addWidget(rotulo(QStringLiteral("Label10"), "1", Frame1));
  conversao->addWidget(b.add(Label7, 0, Frame1));
  conversao->addWidget(rotulo(QStringLiteral("Label11"), "=", Frame1));
  conversao->addWidget(b.add(m, 1, Frame1));
  conversao->addWidget(b.add(Label7, 1, Frame1));
  conversao->addStretch(1);
  layout->addWidget(Frame1);

  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"));
  DataGrid1->setDataSource(data1);
  layout->addWidget(DataGrid1, 1);

  auto* botoes = new QHBoxLayout;
  const auto botao = [&](const char* nome, const char* texto) {
    auto* p = b.add<QPushButton>(QString::fromLatin1(nome));
    p->setText(QString::fromUtf8(texto));
    botoes->addWidget(p);
    return p;
  };
  CommandXPFree1 = botao("CommandXPFree1", "Associar");
  Command2 = botao("Command2", "Cadastrar o Produto");
  botoes->addStretch(1);
  Command1 = botao("Command1", "Fechar");
  layout->addLayout(botoes);

  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"));
  vbActiveContainer1->setCaption(QStringLiteral("Cadastrar o Produto"));
  auto* painel = new QGridLayout(vbActiveContainer1);
  const auto campo = [&](int linha, int coluna, const char* legenda, QWidget* caixa, int largura = 1) {
    painel->addWidget(rotulo(QStringLiteral("Label%1").arg(12 + linha * 4 + coluna), legenda, vbActiveContainer1), linha * 2,
                      coluna, 1, largura);
    painel->addWidget(caixa, linha * 2 + 1, coluna, 1, largura);
  };
  campo(0, 0, "Código", b.add(T, 0, vbActiveContainer1));
  campo(0, 1, "Descrição", b.add(T, 1, vbActiveContainer1), 3);
  campo(1, 0, "CSit Tributaria", b.add(T, 2, vbActiveContainer1));
  campo(1, 1, "Patrimonio/NCM", b.add(T, 3, vbActiveContainer1));
  // The date is T(6) although it follows T(3): the array has no boxes 4 and 5, so code that walks
  // T by index must not expect them.
  campo(1, 2, "Data Cadastro", b.add(T, 6, vbActiveContainer1));
  campo(1, 3, "Peso Unitário", b.add(m, 0, vbActiveContainer1));
  ui::setNumberBox(*m[0], QStringLiteral("mestre1"), QStringLiteral("MATERIAIS"), QStringLiteral("PESO UNITARIO"));
  QComboBox* unidade = b.add(C, 0, vbActiveContainer1);
  unidade->setEditable(false);
  campo(2, 0, "Unidade Medida", unidade);
  Command3 = b.add<QPushButton>(QStringLiteral("Command3"), vbActiveContainer1);
  Command3->setText(QStringLiteral("Confirmar"));
  painel->addWidget(Command3, 5, 3);
  painel->setColumnStretch(1, 1);
  layout->addWidget(vbActiveContainer1);

  b.onGotFocus(Text1, &lernfe::Text1_GotFocus);
  b.onKeyPress(Text1, &lernfe::Text1_KeyPress);
  b.onLostFocus(Text1, &lernfe::Text1_LostFocus);
  // The index is captured by value because the handler runs long after the loop has ended.
  for (int i : {0, 1}) b.onKeyPress(m[i], [this, i](int& KeyAscii) { teclavalor(*this, *m[i], KeyAscii, false); });
  b.onClick(CommandXPFree1, &lernfe::CommandXPFree1_Click);
  b.onClick(Command1, &lernfe::Command1_Click);
  b.onClick(DataGrid1, &lernfe::DataGrid1_Click);
  b.onClick(Command2, &lernfe::Command2_Click);
  b.onClick(Command3, &lernfe::Command3_Click);
}

// Keeps the whole item, since the list, the save and the registration panel read the supplier,
// code and unit from it later. The conversion frame stays disabled until Text1_LostFocus finds
// units that differ.
void lernfe::pergunta(const ItemNfe& item) {
  item_ = item;
  Label3->setText(item.nfecprod);
  Label5->setText(item.nfexprod);
  Label7[2]->setText(item.nfeucom);
  Label7[0]->setText(item.nfeucom);
  Frame1->setEnabled(false);
}

void lernfe::Form_Load() {
  common::limpatela(*this);
  QComboBox* unidade = C[0];
  // Emptied first, so that loading the form again doesn't list the units twice.
  unidade->clear();
  for (const char* u : kUnidades) unidade->addItem(QString::fromUtf8(u));
  unidade->setCurrentIndex(0);
  vbActiveContainer1->hide();
}

// Step 1: the supplier's associations; the description the picker chose,
// or none once the import asks again.
void lernfe::Form_Activate() {
  lista();
  Label2->setText(common::shared().codigoselecionado);
}

// Reports a failed read itself and doesn't throw, so the steps that list again after a save or a
// deletion carry on to their end.
void lernfe::lista(const QString& prodassoc) {
  try {
    listaassociacoes(*data1, item_.cnpjfornecedornfe, prodassoc);
  } catch (const std::exception& e) {
    avisaerro(1, e);
  }
}

// The answer has to be in place before the form closes, because identificaproduto reads it as soon
// as the modal show returns.
void lernfe::responde(const QString& resposta) {
  common::shared().codigoselecionado = resposta;
  closeForm();
}

void lernfe::Text1_GotFocus() {
  QPalette p = Text1->palette();
  p.setColor(QPalette::Base, Qt::yellow);
  Text1->setPalette(p);
  ui::selectOnFocus(Text1, ui::FocusSelection::WholeText);
}

void lernfe::Text1_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    // Enter becomes Tab, so the focus leaves the box and Text1_LostFocus does the lookup; there is
    // no second lookup path here.
    common::enviatecla(ui::vbKeyTab, true);
    return;
  }
  // Step 3: Esc stops the import.
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    // The "s" in the box is a mark for Text1_LostFocus, which may run while the dialog closes and
    // would otherwise take the text for a code to look up.
    Text1->setText(QStringLiteral("s"));
    responde(QStringLiteral("s"));
    return;
  }
  // Letters are typed in upper case, so a typed "s" arrives as "S" and isn't mistaken for the mark
  // that Esc leaves. Zero and negative values are no characters and pass unchanged.
  if (KeyAscii > 0) KeyAscii = QChar(KeyAscii).toUpper().unicode();
}

// Step 2: the material of the code, or the product picker for an empty
// box or a group's two characters.
void lernfe::Text1_LostFocus() {
  // A default palette takes back the yellow that Text1_GotFocus set.
  Text1->setPalette(QPalette());
  common::Shared& s = common::shared();
  const QString codigo = Text1->text();
  // Left by Esc, which closes the dialog already.
  if (codigo == QLatin1String("s")) {
    // Closes only a dialog still on screen, so that Esc doesn't close it twice.
    if (isVisible()) closeForm();
    return;
  }
  // An empty box opens the picker with option "2", and two characters are passed on as the option
  // themselves. The chosen code is put in the box and the focus goes back to it, so the material
  // is looked up when the user next leaves the box, not in this pass.
  if (codigo.isEmpty() || codigo.size() == 2) {
    s.opcaoform = codigo.isEmpty() ? QStringLiteral("2") : codigo;
    Text1->setText(common::escolheproduto(Text1));
    Text1->setFocus();
    return;
  }
  std::optional<Produto> material;
  try {
    material = leproduto(common::bnc(), codigo);
  } catch (const std::exception& e) {
    avisaerro(2, e);
    return;
  }
  if (!material) {
    common::exibemensagem(QStringLiteral("Produto Não Cadastrado!!"));
    return;
  }
  // Drops the description the picker may have left here; otherwise a dialog closed by its window
  // button would answer with that text and not with "".
  s.codigoselecionado.clear();
  Label2->setText(material->produto);
  Label7[1]->setText(material->unidade);
  Label7[3]->setText(material->unidade);
  if (mesmaunidade(Label7[3]->text(), Label7[2]->text())) return;
  aviso(QStringLiteral("As unidades de Medida são Diferentes Por Favor Coloque o Fator de Conversão!!"));
  Frame1->setEnabled(true);
  Frame1->show();
  // Starts at one to one. Where one invoice unit holds 12 of the own unit, the user enters 12.
  m[1]->setText(QStringLiteral("1"));
  m[1]->setFocus();
}

// Step 4: stores the association and answers "Ok"; a missing right, a
// code that is no material or a missing factor keeps the dialog open.
void lernfe::CommandXPFree1_Click() {
  const QString codigo = Text1->text();
  // Only a code of exactly five characters is checked and stored. With any other length the block
  // is skipped, and the dialog closes with "Ok" and nothing written.
  if (codigo.size() == 5) {
    if (!security::direitos().podegravar) {
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
      return;
    }
    // An empty box shows 0, and a text that is no number is passed as 0 below, so it is associa
    // that decides whether a factor is missing.
    if (m[1]->text().isEmpty()) m[1]->setText(QStringLiteral("0"));
    // The material's description and unit come from the labels that Text1_LostFocus filled and
    // aren't read again here. Label7(2) is the invoice unit, Label7(3) the own one.
    const Associacao a{item_.cnpjfornecedornfe, Label3->text(),    Label5->text(),    codigo,
                       Label2->text(),          Label7[2]->text(), Label7[3]->text(), numerocaixa(m[1]->text()).value_or(0)};
    RecusaAssociacao recusa;
    try {
      recusa = associa(common::bnc(), a);
    } catch (const std::exception& e) {
      avisaerro(4, e);
      return;
    }
    // The cases that return keep the dialog open for a correction; those that break list all
    // associations again and close with "Ok".
    switch (recusa) {
      case RecusaAssociacao::SemMaterial:
        common::exibemensagem(QStringLiteral("Produto Não Cadastrado!!"));
        return;
      case RecusaAssociacao::SemFator:
        aviso(QStringLiteral("Digite o Fator de conversão da unidade de medida"));
        return;
      case RecusaAssociacao::JaAssociado:
        // The grid shows the association found while the message is up.
        lista(codigo);
        common::exibemensagem(
            QStringLiteral("Já Existe um Produto Assossiado a Este neste fornecedor verifique na tabela abaixo!!\rCaso deseje "
                           "exclua o Vinculo!!"));
        break;
      case RecusaAssociacao::Nenhuma:
        break;
    }
    lista();
  }
  responde(QStringLiteral("Ok"));
}

void lernfe::Command1_Click() { responde(QStringLiteral("S")); }

// Step 5: deletes the association under the cursor after two Yes answers,
// with the delete right of the form that opened the dialog.
void lernfe::DataGrid1_Click() {
  db::RecordSet& rs = data1->recordset();
  // With no open list or no rows there is nothing under the cursor, so the click asks nothing.
  if (!rs.isOpen() || rs.count() == 0) return;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Vc não tem autorização para Excluir!"));
    return;
  }
  // The second button, No, is the default, so pressing Enter twice deletes nothing.
  const int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  const QString& titulo = common::shared().titulomsg;
  // The second question comes only after a Yes to the first.
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir??"), estilo, titulo) != ui::vbYes ||
      ui::dialogs().msgBox(QStringLiteral("Confirme!!"), estilo, titulo) != ui::vbYes)
    return;
  // excluilinhadalista deletes the row the record set stands on, so it must first be moved to the
  // row the grid shows as current; if that fails, nothing is deleted.
  if (!DataGrid1->moveToCurrentRow()) return;
  try {
    excluilinhadalista(rs);
  } catch (const std::exception& e) {
    avisaerro(5, e);
  }
  // Runs after a failed deletion too, so the grid shows what is stored.
  lista();
}

// Step 6: the registration panel, filled from the invoice item.
void lernfe::Command2_Click() {
  vbActiveContainer1->show();
  T[0]->setText(item_.nfecprod);
  T[1]->setText(item_.nfexprod);
  T[2]->clear();
  T[3]->setText(item_.nfencm);
  T[6]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  m[0]->setText(QStringLiteral("0"));
  QComboBox* unidade = C[0];
  const QString procurada = item_.nfeucom.toUpper();
  // The search ignores case and stops at the last entry, so the index always fits the list: "UN"
  // finds "Un" at 1, while "CX" matches nothing and ends at 8, "Kgf".
  int i = 0;
  while (i < unidade->count() - 1 && unidade->itemText(i).toUpper() != procurada) ++i;
  unidade->setCurrentIndex(i);
}

// Step 7: registers the item as a new material, with the save right of
// the materials register; an existing material is refused, never written
// over. The dialog stays open and answers nothing.
void lernfe::Command3_Click() {
  if (!security::direitosDe(QStringLiteral("materiais")).podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  // Without a code nothing is registered; the focus moves to the empty box and no message is
  // shown.
  if (T[0]->text().isEmpty()) {
    T[0]->setFocus();
    return;
  }
  FichaProduto f;
  f.codigo = T[0]->text();
  f.produto = T[1]->text();
  // The field names differ from the captions: the tax situation of T(2) goes to codigofiscal, and
  // the NCM of T(3) to empenho.
  f.codigofiscal = T[2]->text();
  f.empenho = T[3]->text();
  f.pendencia = QStringLiteral("0");
  f.pedidos = QStringLiteral("0");
  f.peso = m[0]->text();
  f.unidade = C[0]->currentText();
  f.datacadastro = T[6]->text();
  // A new material starts with its update date equal to its registration date.
  f.dataatualizacao = T[6]->text();
  RecusaMaterial recusa;
  try {
    recusa = cadastramaterial(common::bnc(), f);
  } catch (const std::exception& e) {
    avisaerro(7, e);
    return;
  }
  // The panel stays open with its values, so the user can change the code and confirm again.
  if (recusa == RecusaMaterial::JaCadastrado) {
    common::exibemensagem(QStringLiteral("Produto Já Cadastrado!"));
    return;
  }
  aviso(QStringLiteral("Pronto!! Produto Cadastrado!"));
  // Text1 isn't filled with the new code: tying the item to the new material still takes entering
  // the code and "Associar".
  vbActiveContainer1->hide();
}

}  // namespace registers
