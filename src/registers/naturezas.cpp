#include "registers/naturezas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "registers/form_menus.h"
#include "registers/list_row_record.h"
#include "registers/nature_record.h"
#include "registers/step_error.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

// "Sim", "Não", or nothing for a null.
QString simnao(const QVariant& v) { return v.isNull() ? QString() : ui::DataGrid::yesNo(v); }

// Both questions of a deletion answered Yes.
bool confirmaexclusao(const QString& pergunta) {
  const int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  const QString& titulo = common::shared().titulomsg;
  return ui::dialogs().msgBox(pergunta, estilo, titulo) == ui::vbYes &&
         ui::dialogs().msgBox(QStringLiteral("Confirme?"), estilo, titulo) == ui::vbYes;
}

}  // namespace

naturezas::naturezas() : ui::FormBase(QStringLiteral("naturezas")) {
  setWindowTitle(QStringLiteral("Cadastro de Naturezas de Operação"));
  data1 = new db::DataControl(this);
  data2 = new db::DataControl(this);

  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  sair = itemmenu(opc, "sair", "Fechar", QKeySequence(Qt::Key_F12));
  // Its help items do nothing on this form.
  QMenu* aju = barra->addMenu(QStringLiteral("&?"));
  aju->setObjectName(QStringLiteral("aju"));
  itemmenu(aju, "conteudo", "Conteudo", QKeySequence(Qt::Key_F1));
  itemmenu(aju, "sobre", "Sobre o Tarvendo 10.0", QKeySequence(Qt::CTRL | Qt::Key_N));

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);
  const auto rotulo = [&](const char* nome, const char* texto) {
    auto* l = b.add<QLabel>(QString::fromLatin1(nome), gr);
    l->setText(QString::fromUtf8(texto));
    return l;
  };
  const auto texto = [&](int i, int limite, QWidget* pai) {
    QLineEdit* e = b.add(t, i, pai);
    e->setMaxLength(limite);
    return e;
  };
  // The fields in the order Enter goes through them.
  g->addWidget(rotulo("Label1", "Natureza"), 0, 0);
  g->addWidget(texto(0, 12, gr), 1, 0);
  g->addWidget(rotulo("Label2", "Descrição"), 0, 1);
  g->addWidget(texto(1, 80, gr), 1, 1, 1, 2);
  g->addWidget(rotulo("Label3", "Obs..:"), 2, 0);
  g->addWidget(texto(5, 120, gr), 2, 1, 1, 3);
  g->addWidget(texto(6, 120, gr), 3, 1, 1, 3);
  // The operation's classification for the IBS and CBS.
  auto* classificacao = new QHBoxLayout;
  classificacao->addWidget(rotulo("Label8", "CST IBS/CBS"));
  classificacao->addWidget(texto(7, 3, gr));
  classificacao->addWidget(rotulo("Label9", "cClassTrib"));
  classificacao->addWidget(texto(8, 6, gr));
  classificacao->addWidget(rotulo("Label10", "Atividade Simples (cAtivSN)"));
  classificacao->addWidget(texto(9, 2, gr));
  classificacao->addStretch();
  g->addLayout(classificacao, 4, 0, 1, 3);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), gr);
  Command1->setText(QStringLiteral("&Salvar"));
  g->addWidget(Command1, 4, 3);
  DbGrid1 = b.add<ui::DataGrid>(QStringLiteral("DbGrid1"), gr);
  DbGrid1->setDataSource(data2);
  g->addWidget(DbGrid1, 5, 0, 1, 4);

  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), gr);
  GroupXPFree2->setTitle(QStringLiteral("Cadastro de Situação Tributária"));
  auto* s = new QGridLayout(GroupXPFree2);
  s->addWidget(rotulo("Label4", "ST"), 0, 0);
  s->addWidget(texto(3, 3, GroupXPFree2), 1, 0);
  s->addWidget(rotulo("Label5", "Abreviatura"), 0, 1);
  s->addWidget(texto(2, 25, GroupXPFree2), 1, 1);
  s->addWidget(rotulo("Label6", "Descrição"), 0, 2);
  s->addWidget(texto(4, 25, GroupXPFree2), 1, 2);
  s->addWidget(rotulo("Label7", "Alicota"), 0, 3);
  M = b.add<ui::MaskedEdit>(QStringLiteral("M"), GroupXPFree2);
  M->setAlignment(Qt::AlignRight);
  s->addWidget(M, 1, 3);
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), GroupXPFree2);
  Command2->setText(QStringLiteral("Sal&var"));
  s->addWidget(Command2, 1, 4);
  DbGrid2 = b.add<ui::DataGrid>(QStringLiteral("DbGrid2"), GroupXPFree2);
  DbGrid2->setDataSource(data1);
  s->addWidget(DbGrid2, 2, 0, 1, 5);
  g->addWidget(GroupXPFree2, 6, 0, 1, 4);

  // The switches beside the description come last.
  const char* const switches[] = {"Tributavel?", "Cria Contas a receber", "Entrada?"};
  auto* chaves = new QVBoxLayout;
  for (int i = 0; i < 3; ++i) {
    QCheckBox* c = b.add(ch, i, gr);
    c->setText(QString::fromUtf8(switches[i]));
    chaves->addWidget(c);
  }
  g->addLayout(chaves, 0, 3, 2, 1);
  g->setRowStretch(5, 1);
  g->setRowStretch(6, 1);
  // The code box as wide as a code, the description taking the room left.
  t[0]->setMaximumWidth(ui::boxWidthForChars(*t[0], 12));
  g->setColumnStretch(1, 1);
  g->setColumnStretch(2, 1);

  DbGrid1->setColumns({{QStringLiteral("NATUREZA")},
                       {QStringLiteral("DESCRICAO")},
                       {.field = QStringLiteral("TRIBUTAVEL"), .text = simnao},
                       {.field = QStringLiteral("LANCAR CONTAS"), .text = simnao},
                       {.field = QStringLiteral("ENTRADA"), .text = simnao},
                       {QStringLiteral("OBSERVAÇÕES 1")},
                       {QStringLiteral("OBSERVAÇÕES 2")}});

  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  b.onLostFocus(t, &naturezas::t_LostFocus);
  b.onGotFocus(M, [this] { ui::selectOnFocus(M, ui::FocusSelection::WholeText); });
  b.onKeyDown(M, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
  ui::setNumberBox(*M, QStringLiteral("mestre1"), QStringLiteral("SITUACAO ATRIBUTARIA"), QStringLiteral("ALICOTA"));
  b.onKeyPress(M, &naturezas::M_KeyPress);
  b.onLostFocus(M, &naturezas::M_LostFocus);
  b.onClick(Command1, &naturezas::Command1_Click);
  b.onClick(Command2, &naturezas::Command2_Click);
  b.onDblClick(DbGrid1, &naturezas::DbGrid1_DblClick);
  b.onDblClick(DbGrid2, &naturezas::DbGrid2_DblClick);
  b.onClick(sair, [this] { closeForm(); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(900, 640);
}

void naturezas::Form_Load() {
  security::frameLoad(*this);
  try {
    listanaturezas(*data2);
    listasituacoes(*data1, false);
  } catch (const std::exception& e) {
    avisaerro(1, e);
  }
  common::limpatela(*this);
}

void naturezas::Form_Activate() { security::frameActivate(*this); }

void naturezas::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void naturezas::Form_Unload(int&) { security::frameUnload(*this); }

void naturezas::mostra(const Natureza& n, bool nulodesmarca) {
  t[1]->setText(n.descricao);
  t[5]->setText(n.obs1);
  t[6]->setText(n.obs2);
  t[7]->setText(n.cstibscbs);
  t[8]->setText(n.cclasstribibscbs);
  t[9]->setText(n.cativsn);
  const std::optional<bool> chaves[] = {n.tributavel, n.lancarcontas, n.entrada};
  for (int i = 0; i < 3; ++i)
    if (chaves[i] || nulodesmarca) ch[i]->setChecked(chaves[i].value_or(false));
}

void naturezas::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  if (Index == 9) {
    if (const QString recusa = recusaatividadesimples(t[9]->text()); !recusa.isEmpty()) {
      common::exibemensagem(recusa, 48, common::shared().titulomsg);
      t[9]->setFocus();
      refuseExit();
    }
    return;
  }
  if (Index != 0) return;
  // A code without a nature leaves the other boxes as they are.
  try {
    data2->refresh();
    if (const std::optional<Natureza> n = lenatureza(common::bnc(), t[0]->text()))
      pega(*n);
    else
      lido_.opened(t[0]->text() + u'/' + t[1]->text());
  } catch (const std::exception& e) {
    avisaerro(2, e);
  }
}

void naturezas::M_KeyPress(int& KeyAscii) {
  if (KeyAscii == '.' || (KeyAscii == ',' && M->text().contains(u','))) {
    KeyAscii = 0;
    return;
  }
  security::frameKeyPress(*this, KeyAscii);
}

void naturezas::M_LostFocus() {
  if (M->text().isEmpty()) M->setText(QStringLiteral("0"));
}

void naturezas::pega(const Natureza& n) {
  mostra(n, false);
  lido_.loaded(n.natureza + u'/' + n.descricao,
               naturezanatela(n, {ch[0]->isChecked(), ch[1]->isChecked(), ch[2]->isChecked()}));
}

void naturezas::Command1_Click() {
  if (!security::direitos().podegravar || (t[0]->text().isEmpty() && t[1]->text().isEmpty())) return;
  const Natureza n{t[0]->text(),        t[1]->text(), ch[0]->isChecked(), ch[1]->isChecked(), ch[2]->isChecked(),
                   t[5]->text(),        t[6]->text(), t[7]->text(),       t[8]->text(), t[9]->text()};
  // A classification the notes would refuse is mended here, in its box.
  if (const QString recusa = recusaclassificacaoibscbs(n.cstibscbs, n.cclasstribibscbs); !recusa.isEmpty()) {
    common::exibemensagem(recusa, 48, common::shared().titulomsg);
    QLineEdit* caixa =
        formadaclassificacao(n.cstibscbs, n.cclasstribibscbs) == FormaClassificacao::SituacaoErrada ? t[7] : t[8];
    caixa->setFocus();
    caixa->selectAll();
    return;
  }
  if (const QString recusa = recusaatividadesimples(n.cativsn); !recusa.isEmpty()) {
    common::exibemensagem(recusa, 48, common::shared().titulomsg);
    t[9]->setFocus();
    return;
  }
  try {
    if (!common::gravaperguntando(
            lido_.forSave(n.natureza + u'/' + n.descricao),
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              db::RowClaim conflito;
              if (gravanatureza(common::bnc(), n, lido, &conflito)) return std::nullopt;
              return conflito;
            },
            [&] {
              if (const std::optional<Natureza> guardada = lenatureza(common::bnc(), n.natureza, n.descricao)) pega(*guardada);
            }))
      return;
  } catch (const std::exception& e) {
    avisaerro(5, e);
    return;
  }
  lido_ = {};
  for (int i : {0, 1, 5, 6}) t[i]->clear();
  t[0]->setFocus();
  ui::resumeNext([&] { listanaturezas(*data2); });
}

void naturezas::DbGrid1_DblClick() {
  if (!security::direitos().podeexcluir || !DbGrid1->moveToCurrentRow()) return;
  db::RecordSet& rs = data2->recordset();
  const Natureza n = naturezade(rs);
  t[0]->setText(n.natureza);
  mostra(n, true);
  lido_.loaded(n.natureza + u'/' + n.descricao, db::loadedRow(rs));
  if (!confirmaexclusao(QStringLiteral("Deseja excluir esta natureza de operação?"))) return;
  try {
    excluilinhadalista(common::bnc(), rs, excluiu(security::usuario().usuariologado, t[0]->text(), windowTitle()));
    data2->refresh();
  } catch (const std::exception& e) {
    avisaerro(4, e);
  }
}

void naturezas::Command2_Click() {
  if (!security::direitos().podegravar) return;
  try {
    gravasituacao(common::bnc(), {t[3]->text(), t[2]->text(), t[4]->text(), M->text()});
    listasituacoes(*data1, true);
  } catch (const std::exception& e) {
    avisaerro(3, e);
  }
  t[3]->setFocus();
}

void naturezas::DbGrid2_DblClick() {
  if (!DbGrid2->moveToCurrentRow()) return;
  db::RecordSet& rs = data1->recordset();
  const Situacao s = situacaode(rs);
  t[3]->setText(s.st);
  t[2]->setText(s.abreviatura);
  t[4]->setText(s.descricao);
  M->setText(s.alicota);
  if (!security::direitos().podeexcluir || !confirmaexclusao(QStringLiteral("Deseja excluir esta situação tributária?"))) return;
  try {
    excluilinhadalista(common::bnc(), rs, excluiu(security::usuario().usuariologado, t[3]->text(), windowTitle()));
    data1->refresh();
  } catch (const std::exception& e) {
    avisaerro(4, e);
  }
}

}  // namespace registers
