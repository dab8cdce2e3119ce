/*
 * Shows one box per component of the unit's type, ticked when the component does not conform, and
 * saves the result per order, asset and month. Loading fills the boxes and reads the stored marks,
 * the first activation ticks them, and "Ok" gathers everything into one record for the save. The
 * order and type come from the open identification sheet by control name, the asset and its record
 * number from the shared texts 41 and 42. The marks stay in memory with the key they were read
 * for, so a save knows whether they belong to the month on screen.
 */
#include "workshop/checklist.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/twips.h"
#include "registers/form_menus.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace workshop {
namespace {

const QString kConforme = QStringLiteral("Conforme");
const QString kNaoConforme = QStringLiteral("Ñ Confor");

// The line feed keeps the parts apart: order 1 with asset 23 and order 12 with asset 3 would
// otherwise both begin with 123.
QString chavedasmarcas(const QString& ordem, const QString& patrimonio, const QString& mes) {
  return ordem + u'\n' + patrimonio + u'\n' + mes;
}

}  // namespace

CHECKLIST::CHECKLIST() : ui::FormBase(QStringLiteral("CHECKLIST")) {
  setWindowTitle(QStringLiteral("ChekList de Componentes"));
  ui::FormBuilder b(*this);

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  sal = registers::itemmenu(opcoes, "sal", "Salvar", QKeySequence(Qt::Key_F2));
  Nconfor = registers::itemmenu(opcoes, "Nconfor", "Imprimir Não Conformidades", QKeySequence(Qt::CTRL | Qt::Key_P));
  fec = registers::itemmenu(opcoes, "fec", "Fecha&r", QKeySequence(Qt::Key_F12));

  auto* raiz = new QVBoxLayout(this);
  raiz->setMenuBar(barra);
  auto* campos = new QGridLayout;
  raiz->addLayout(campos);
  const auto rotulo = [this](const char* texto) { return new QLabel(QString::fromUtf8(texto), this); };
  campos->addWidget(rotulo("Patrimônio"), 0, 0);
  campos->addWidget(b.add(T, 0), 1, 0);
  T[0]->setMaxLength(25);
  campos->addWidget(rotulo("Data"), 0, 1);
  campos->addWidget(b.add(T, 1), 1, 1);
  T[1]->setMaxLength(7);
  for (QLineEdit* e : T) security::frameKeys(b, *this, e);
  campos->addWidget(rotulo("Funcionario:"), 0, 2);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"));
  Text1->setMaxLength(50);
  campos->addWidget(Text1, 1, 2);
  campos->setColumnStretch(2, 1);

  auto* aviso = rotulo("ATENÇÃO: Esta lista é fixa e nao pode ser Alterada");
  aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  raiz->addWidget(aviso);

  itens = b.add<QGroupBox>(QStringLiteral("itens"));
  itens->setTitle(QStringLiteral("Itens a Serem inspecionados"));
  auto* gi = new QVBoxLayout(itens);
  auto* rolagem = new QScrollArea(itens);
  rolagem->setFrameShape(QFrame::NoFrame);
  auto* pagina = new QWidget;
  // The boxes stand one under the other, each with its label beside it.
  QCheckBox* primeira = b.add(CH, 0, pagina);
  // Only element 0 is placed by hand. Form_Load derives the position of each further box from the
  // one before it, so this geometry sets where the whole column starts.
  primeira->setGeometry(ui::twips(120), ui::twips(60), ui::twips(4200), primeira->sizeHint().height());
  QLabel* rotulo0 = b.add(cl, 0, pagina);
  rotulo0->setText(kConforme);
  rotulo0->setGeometry(ui::twips(4440), ui::twips(60), ui::twips(1200), primeira->sizeHint().height());
  // The page has no layout and the scroll area does not resize it, so its explicit size decides
  // how far the list scrolls. Form_Load sets the height again once all boxes stand.
  pagina->resize(ui::twips(5760), primeira->geometry().bottom() + ui::twips(60));
  rolagem->setWidget(pagina);
  rolagem->setMinimumHeight(ui::twips(5400));
  gi->addWidget(rolagem);
  raiz->addWidget(itens, 1);

  auto* botoes = new QHBoxLayout;
  raiz->addLayout(botoes);
  QPushButton* ajuda = b.add(chelp, 2);
  ajuda->setText(QStringLiteral("?"));
  ajuda->setFixedWidth(ui::twips(450));
  botoes->addWidget(ajuda);
  botoes->addStretch();
  for (auto [i, legenda] : {std::pair{0, "Ok"}, {1, "Fechar"}}) {
    QPushButton* botao = b.add(Command1, i);
    botao->setText(QString::fromUtf8(legenda));
    botoes->addWidget(botao);
  }

  b.onClick(Command1, &CHECKLIST::Command1_Click);
  b.onChange(CH, &CHECKLIST::CH_Click);
  b.onClick(fec, &CHECKLIST::fec_Click);
  resize(ui::twips(6600), ui::twips(8400));
}

// A closed sheet and an unknown control name both give an empty text, so a caller cannot tell them
// apart from an empty box.
QString CHECKLIST::daidentificacao(const QString& caixa) {
  const ui::FormBase* sheet = ui::forms().loaded(QStringLiteral("identifica"));
  const QLineEdit* e = sheet ? sheet->control<QLineEdit>(caixa) : nullptr;
  return e ? e->text() : QString();
}

void CHECKLIST::Form_Load() {
  common::limpatela(*this);
  common::Shared& s = common::shared();
  // The month must be in its box before lemarcas runs, since the marks are looked up by it.
  T[1]->setText(ui::clock().now().date().toString(QStringLiteral("MM/yyyy")));
  T[0]->setText(s.textos[41]);
  // The type is kept in the shared opcaoform, from where salva takes it again for the record.
  s.opcaoform = daidentificacao(QStringLiteral("t(6)"));
  componentes = componentesdochecklist(common::bnc4(), s.opcaoform);
  // Nothing is reported here: Form_Activate finds the same empty list, shows the message and
  // closes the form.
  if (componentes.empty()) return;
  QWidget* pagina = CH[0]->parentWidget();
  for (int i = 0; i < int(componentes.size()); ++i) {
    if (i > 0) {
      // Each row starts 15 twips above the bottom of the one before, so neighbours overlap by that
      // strip. With equal heights h, row 3 stands at the top of row 0 plus 3 * (h - 15 twips).
      CH.load(i)->move(CH[i - 1]->x(), CH[i - 1]->y() + CH[i - 1]->height() - ui::twips(15));
      cl.load(i)->move(cl[i - 1]->x(), cl[i - 1]->y() + cl[i - 1]->height() - ui::twips(15));
      CH[i]->show();
      cl[i]->show();
      cl[i]->setText(kConforme);
    }
    if (!componentes[size_t(i)].semdescricao) CH[i]->setText(legendacomponente(componentes[size_t(i)].descricao));
  }
  const int fim = CH[CH.ubound()]->geometry().bottom() + ui::twips(60);
  pagina->resize(pagina->width(), fim);
  lemarcas();
}

void CHECKLIST::lemarcas() {
  const QString ordem = daidentificacao(QStringLiteral("t(0)"));
  const QString& patrimonio = common::shared().textos[41];
  marcas = marcasgravadas(common::bnc4(), ordem, patrimonio, T[1]->text());
  // Set together with marcas from the same three values. The month box can still be edited
  // afterwards, and salva notices that by comparing this key.
  lidas_ = chavedasmarcas(ordem, patrimonio, T[1]->text());
}

// Only ticks boxes and never clears one, so a caller that shows newly read marks over used boxes
// has to clear them first.
void CHECKLIST::mostramarcas() {
  for (const MarcaGravada& m : marcas) {
    if (m.naoconforme)
      for (QCheckBox* c : CH)
        if (c->text().compare(m.descricao, Qt::CaseInsensitive) == 0) {
          c->setChecked(true);
          break;
        }
    // Conforming marks supply the name too, and the last mark wins. The text up to the first
    // hyphen is shown: "ANA-2" gives "ANA", and a text without a hyphen is shown whole.
    Text1->setText(m.inspecionador.section(u'-', 0, 0));
  }
}

void CHECKLIST::Form_Activate() {
  // Of the standard frame only the toolbar: no rights of its own are loaded
  // (the save goes by the identification sheet's) and no audit rows.
  common::barraprincipal(false);
  // The asset is fixed for this form: reading and saving take it from the shared text 41, not from
  // this box.
  T[0]->setEnabled(false);
  if (common::shared().textos[41].isEmpty()) return;
  if (componentes.empty()) {
    common::exibemensagem(QStringLiteral("Não Existem Componentes Vinculados a Este Tipo!\rImpossivel Continuar!"), 48,
                          common::shared().titulomsg);
    closeForm();
    return;
  }
  // The stored marks are ticked once per opening: a later activation must
  // not tick again a box the user cleared since.
  if (marcado_) return;
  marcado_ = true;
  mostramarcas();
}

// Cancel is left as it came, and the asset is handed on in codigoselecionado whether or not
// anything was saved.
void CHECKLIST::Form_QueryUnload(int&, int) { common::shared().codigoselecionado = T[0]->text(); }

void CHECKLIST::CH_Click(int Index) {
  QLabel* l = cl[Index];
  const bool naoconforme = CH[Index]->isChecked();
  l->setText(naoconforme ? kNaoConforme : kConforme);
  QPalette p = l->palette();
  // A box cleared again takes the form's own text colour, so the label follows the palette in use.
  p.setColor(QPalette::WindowText, naoconforme ? QColor(Qt::red) : palette().color(QPalette::WindowText));
  l->setPalette(p);
}

void CHECKLIST::fec_Click() { closeForm(); }

// Each refusal returns before closeForm, so the form stays open with the user's input. "Fechar"
// skips all checks and closes without saving.
void CHECKLIST::Command1_Click(int Index) {
  if (Index == 0) {
    if (Text1->text().isEmpty()) {
      common::exibemensagem(QStringLiteral("Entre o Nome do Funcionario!"), 48, common::shared().titulomsg);
      return;
    }
    if (!security::direitos().podegravar) {
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Salvar!"), 48, common::shared().titulomsg);
      return;
    }
    try {
      if (!salva()) return;
    } catch (const std::exception& e) {
      common::exibemensagem(platform::errorText(e), 48, common::shared().titulomsg);
      return;
    }
  }
  closeForm();
}

bool CHECKLIST::salva() {
  const common::Shared& s = common::shared();
  ChecklistComponentes c;
  c.ordem = daidentificacao(QStringLiteral("t(0)"));
  c.patrimonio = s.textos[41];
  c.mes = T[1]->text();
  c.funcionario = Text1->text();
  const db::RecordSet& empresa = db::sharedRecordSet(QStringLiteral("rsempresa"));
  // The company is read only when the shared record set is open and stands on a row; otherwise the
  // field keeps its initial value.
  if (empresa.isOpen() && empresa.position() >= 0 && empresa.position() < empresa.count())
    c.empresa = db::toText(empresa.valueAt(empresa.position(), 0));
  c.tipo = s.opcaoform;
  // The next inspection is reckoned from today, not from the month typed in T(1).
  c.proxima = proximainspecao(common::bnc(), daidentificacao(QStringLiteral("c3")), ui::clock().now().date());
  c.indice = s.textos[42].toDouble();
  // Each box with the stored mark that ticked it, or would have: the first
  // box of the mark's caption.
  c.lidas = chavedasmarcas(c.ordem, c.patrimonio, c.mes) == lidas_;
  std::vector<QCheckBox*> caixas;
  for (QCheckBox* b : CH) caixas.push_back(b);
  // Runs parallel to caixas. The pointers lead into marcas, so they must be used up before
  // lemarcas replaces that list in the conflict handling below.
  std::vector<const MarcaGravada*> dacaixa(caixas.size(), nullptr);
  if (c.lidas)
    for (const MarcaGravada& m : marcas)
      for (size_t i = 0; i < caixas.size(); ++i)
        if (caixas[i]->text().compare(m.descricao, Qt::CaseInsensitive) == 0) {
          const MarcaGravada*& d = dacaixa[i];
          // The first mark of a caption stays unless a later one is non-conforming and it is not.
          // For conforming, non-conforming, non-conforming, the second is kept.
          if (!d || (m.naoconforme && !d->naoconforme)) d = &m;
          break;
        }
  for (size_t i = 0; i < caixas.size(); ++i) {
    ComponenteMarcado k{caixas[i]->text(), caixas[i]->isChecked()};
    if (dacaixa[i]) k.lida = dacaixa[i]->lida;
    c.componentes.push_back(k);
  }
  // Each round tries the whole record. When the user insists on their own value, the conflicting
  // component takes the row stored now as its read state and the save runs again, which may meet a
  // conflict on another component.
  for (bool denovo = true; denovo;) {
    denovo = false;
    const GravacaoChecklist g = gravachecklistcomponentes(common::bnc4(), c);
    if (!g.conflito) return true;
    common::resolveconflito(
        *g.conflito,
        [&](const db::LoadedRow& atual) {
          c.componentes[g.componente].lida = atual;
          denovo = true;
        },
        [&] {
          // The marks as stored now, over the boxes.
          lemarcas();
          // Cleared first because mostramarcas only ticks. The record c is stale from here on, but
          // no further round follows and the next "Ok" builds a new one.
          for (QCheckBox* b : CH) b->setChecked(false);
          mostramarcas();
        });
  }
  return false;
}

}  // namespace workshop
