/*
 * Builds the liferaft form of one ship and passes what is typed to the routines of balsa_record.
 * The link between boxes and database is tela_, the row the boxes were filled from: mostra and a
 * successful save set it, loading the form, deleting and recarrega reset it, and Command1_Click
 * hands it to gravabalsa so that another station's changes are noticed. Ship and client come from
 * estrada() and common::shared(), which must be set before Form_Load.
 */
#include "marine/balsasemnavios.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/startup_state.h"
#include "marine/balsa_record.h"
#include "marine/estrada.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace marine {
namespace {

// Saving and deleting both ask for the rights held under this name.
const QString kNavios = QStringLiteral("Navios");

}  // namespace

Balsasemnavios::Balsasemnavios() : ui::FormBase(QStringLiteral("Balsasemnavios")) {
  setWindowTitle(QStringLiteral("Vincular Balsas a Navios"));
  resize(820, 480);
  CON = new db::DataControl(this);
  CON->setConnectionKey(common::chave::BNC5);

  ui::FormBuilder b(*this);
  auto rotulo = [&](const QString& nome, const QString& texto) {
    auto* l = b.add<QLabel>(nome);
    l->setText(texto);
    return l;
  };
  auto caixa = [&](const QString& nome, int limite) {
    auto* t = b.add<QLineEdit>(nome);
    t->setMaxLength(limite);
    return t;
  };
  QLabel* l2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Equipamento:"));
  Text2 = caixa(QStringLiteral("Text2"), 50);
  QLabel* l6 = rotulo(QStringLiteral("Label6"), QStringLiteral("Modelo"));
  Text6 = caixa(QStringLiteral("Text6"), 50);
  QLabel* l1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Numero de Serie"));
  Text1 = caixa(QStringLiteral("Text1"), 30);
  QLabel* lc = rotulo(QStringLiteral("Label7"), QStringLiteral("Classe"));
  MaskedEdit1 = b.add<ui::MaskedEdit>(QStringLiteral("MaskedEdit1"));
  QLabel* l3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Capac."));
  Text3 = caixa(QStringLiteral("Text3"), 15);
  QLabel* l4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Data Fabric."));
  Text4 = caixa(QStringLiteral("Text4"), 15);
  QLabel* l5 = rotulo(QStringLiteral("Label5"), QStringLiteral("Fabricante"));
  Text5 = caixa(QStringLiteral("Text5"), 15);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("Salvar"));
  b.add(op, 0)->setText(QStringLiteral("Valise"));
  b.add(op, 1)->setText(QStringLiteral("Casulo"));
  b.add(Check1, 0)->setText(QStringLiteral("Fazer até Dia"));
  Text7 = caixa(QStringLiteral("Text7"), 10);
  auto* frame = b.add<QGroupBox>(QStringLiteral("Frame1"));
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), frame);
  table1->setDataSource(CON);

  b.onClick(Command1, &Balsasemnavios::Command1_Click);
  b.onDblClick(table1, &Balsasemnavios::table1_DblClick);
  for (QLineEdit* t : {Text2, Text6, Text1, Text3, Text4, Text5}) security::frameKeys(b, *this, t);
  // Serial, capacity and maker turn to upper case when the box is left. The serial is what a save
  // searches by, so this keeps one serial from being typed in two letter cases.
  for (QLineEdit* t : {Text1, Text3, Text5}) b.onLostFocus(t, [t] { t->setText(t->text().toUpper()); });
  security::frameSelectOnFocus(b, MaskedEdit1, ui::FocusSelection::WholeText);
  b.onKeyPress(MaskedEdit1, &Balsasemnavios::MaskedEdit1_KeyPress);
  b.onGotFocus(Text7, &Balsasemnavios::Text7_GotFocus);
  b.onLostFocus(Text7, &Balsasemnavios::Text7_LostFocus);

  (new QVBoxLayout(frame))->addWidget(table1);
  auto* grade = new QGridLayout(this);
  grade->addWidget(l2, 0, 0);
  grade->addWidget(Text2, 0, 1, 1, 5);
  grade->addWidget(l6, 1, 0);
  grade->addWidget(Text6, 1, 1, 1, 5);
  // The five pairs fill columns 1 to 5, label in row 2 and box in row 3. The loop bound has to
  // follow the number of pairs.
  const std::pair<QLabel*, QWidget*> linha3[] = {{l1, Text1}, {lc, MaskedEdit1}, {l3, Text3}, {l4, Text4}, {l5, Text5}};
  for (int i = 0; i < 5; ++i) {
    grade->addWidget(linha3[i].first, 2, i + 1);
    grade->addWidget(linha3[i].second, 3, i + 1);
  }
  auto* linha4 = new QHBoxLayout;
  linha4->addWidget(op[0]);
  linha4->addWidget(op[1]);
  linha4->addSpacing(24);
  linha4->addWidget(Check1[0]);
  linha4->addWidget(Text7);
  linha4->addStretch();
  linha4->addWidget(Command1);
  grade->addLayout(linha4, 4, 0, 1, 6);
  grade->addWidget(frame, 5, 0, 1, 6);
}

// Clients are filled in before the list is read, so that the rows and the versions it loads
// already include that change. Resetting tela_ makes the first save look its serial up instead of
// comparing it with a row shown earlier.
void Balsasemnavios::Form_Load() {
  common::limpatela(*this);
  tela_ = {};
  op[1]->setChecked(true);
  Check1[0]->setChecked(false);
  const int navio = estrada().numeronavio;
  preencheclientes(common::bnc5(), navio, common::shared().codigoselecionado);
  listabalsas(*CON, navio);
}

// Saves in two separate steps, first the liferaft and then its deadline. Each has its own
// transaction, so a deadline that fails leaves the liferaft saved.
void Balsasemnavios::Command1_Click() {
  if (!podegravar(security::direitosDe(kNavios))) return;
  FichaBalsa f;
  f.equipamento = Text2->text();
  f.modelo = Text6->text();
  f.serie = Text1->text();
  f.classe = MaskedEdit1->text();
  f.capacidade = Text3->text();
  f.datafabricacao = Text4->text();
  f.marca = Text5->text();
  f.casulo = op[1]->isChecked();
  const int navio = estrada().numeronavio;
  // The liferaft loaded takes only what the user changed.
  BalsaGravada g;
  bool gravada = false;
  // Two results come out of this: `escrita` is false when writing failed, `gravada` when a
  // conflict ended without a save. A refusal for missing text is neither of these, which is why
  // g.recusa is tested afterwards.
  const bool escrita = common::escreveavisando(QStringLiteral("A balsa não foi gravada: "), [&] {
    gravada = common::gravaperguntando(
        tela_.forSave(f.serie),
        [&](const std::optional<db::LoadedRow>& lido) {
          // The result goes to the outer `g`, since the refusal, the internal number and the new
          // row are needed after this call; only the conflict is returned from here.
          g = gravabalsa(common::bnc5(), navio, common::shared().codigoselecionado, f, windowTitle(), lido);
          return g.conflito;
        },
        [&] { recarrega(int(db::toInteger(tela_.row.value(QStringLiteral("balsa numero")).value_or(QVariant())))); });
  });
  if (!escrita || !gravada) return;
  if (g.recusa == RecusaBalsa::SemModeloOuSerie) {
    Text6->setFocus();
    return;
  }
  if (g.recusa == RecusaBalsa::SemClasse) {
    common::exibemensagem(QStringLiteral("Por Favor Digite uma Classe!!"), 48, QString());
    MaskedEdit1->setFocus();
    return;
  }
  // From here the boxes stand for the row just written. Without this, a second save of the same
  // serial would be compared with the row as it was before the first.
  tela_.loaded(f.serie, g.linha);
  CON->refresh();
  bool prazo = true;
  if (!common::escreveavisando(QStringLiteral("A balsa foi gravada, mas a data limite não: "), [&] {
        // With the box unticked the left side is already true and gravaprazo is not called. With
        // it ticked, false means the text is no valid date, and the user is asked for one below.
        prazo = !Check1[0]->isChecked() ||
                gravaprazo(common::bnc5(), g.balsanumero, navio, Text7->text(), core::startup().usuariosql);
      })) {
    Text7->setFocus();
    return;
  }
  if (!prazo) {
    common::exibemensagem(QStringLiteral("Digite uma Data Limite para Execução dos Serviços!!"), 48, common::shared().titulomsg);
    Text7->setFocus();
    return;
  }
  Text6->setFocus();
}

// The liferaft is shown before the question, so answering no leaves it loaded for editing. The
// second button is the default, so a stray Enter does not delete.
void Balsasemnavios::table1_DblClick() {
  db::RecordSet& rs = CON->recordset();
  const QModelIndex atual = table1->currentIndex();
  if (rs.count() == 0 || !atual.isValid()) return;
  // The grid row serves as the position in the record set, so both must list the liferafts in the
  // same order.
  rs.setBookmark(atual.row());
  mostra(rs);
  const int pergunta = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir esta Balsa?"), pergunta, QString()) != ui::vbYes) return;
  if (!podeexcluir(security::direitosDe(kNavios))) return;
  if (!common::escreveavisando(QStringLiteral("A balsa não foi excluída: "), [&] {
        excluibalsa(common::bnc5(), int(rs["balsa numero"].toInt()), estrada().numeronavio, windowTitle());
      }))
    return;
  // The boxes keep their text but no longer stand for a stored row, so a save now looks the serial
  // up again and can enter the liferaft anew.
  tela_ = {};
  CON->refresh();
}

// The boxes show the liferaft the list stands on, as the list read it.
void Balsasemnavios::mostra(const db::RecordSet& rs) {
  Text1->setText(rs["numero balsa"].text());
  // numerodigitado accepts a comma and refuses a point, so 7.5 must be shown as "7,5" to be saved
  // again. A class without a value leaves the box empty instead of showing 0.
  MaskedEdit1->setText(rs["classe"].isNull() ? QString() : QString::number(rs["classe"].toDouble()).replace(u'.', u','));
  Text6->setText(rs["modelo"].text());
  Text3->setText(rs["capacidade"].text());
  Text4->setText(rs["DATA FABRICAÇÃO"].text());
  Text5->setText(rs["MARCA"].text());
  Text2->setText(rs["EQUIPAMENTO"].text());
  op[rs["casulo"].toBool() ? 1 : 0]->setChecked(true);
  // Keeps the row with its version under the serial shown. It has to match what the boxes were
  // just given, as a save works out the user's changes from it.
  tela_.loaded(rs["numero balsa"].text(), db::loadedRow(rs));
}

// Reads the list again and shows that liferaft as stored; a liferaft no
// longer there empties the boxes.
void Balsasemnavios::recarrega(int balsanumero) {
  // Looks for the internal number and not the row position, which may have shifted if liferafts
  // were added or deleted. tela_ is reset first, so it stays empty when the liferaft is gone.
  tela_ = {};
  CON->refresh();
  db::RecordSet& rs = CON->recordset();
  for (int i = 0; i < rs.count(); ++i) {
    rs.setBookmark(i);
    if (rs["balsa numero"].toInt() == balsanumero) {
      mostra(rs);
      return;
    }
  }
  for (QLineEdit* t : {Text1, static_cast<QLineEdit*>(MaskedEdit1), Text6, Text3, Text4, Text5, Text2}) t->clear();
}

// Enter (13) sends a Tab (9) to move on to the next box. Other keys go through the number filter,
// which answers through the KeyAscii reference.
void Balsasemnavios::MaskedEdit1_KeyPress(int& KeyAscii) {
  if (KeyAscii == 13) {
    common::enviatecla(9, true);
    return;
  }
  KeyAscii = common::filtranumero(KeyAscii);
}

void Balsasemnavios::Text7_GotFocus() {
  if (Text7->text().isEmpty()) Text7->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
}

void Balsasemnavios::Text7_LostFocus() {
  // Puts today's date back when the box was emptied, so the formatting below has a text to work
  // on.
  Text7_GotFocus();
  QString texto = Text7->text();
  common::formatadata(texto);
  Text7->setText(texto);
}

}  // namespace marine
