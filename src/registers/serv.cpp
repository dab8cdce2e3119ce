/*
 * Keeps the equipment rows of one client, or of the other kind of holder when opcaoform is not
 * "1". Form_Load takes the rights from the opener and the holder's code from common::shared(),
 * then fills dat1 with the services to pick from and dat with the holder's rows. Leaving the code
 * box looks the service up into servico_, and the OK button writes the entry through dat and lists
 * the rows again. Double-clicking a row copies it back into the entry and may delete it. cliente_
 * and direitos_ are set at load and steer the later reads and writes, so they must be set first.
 */
#include "registers/serv.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/executaprocedure.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/money.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/client_record.h"
#include "registers/list_row_record.h"
#include "security/form_frame.h"
#include "security/logged_user.h"

namespace registers {
namespace {

// With no default button named, the first one, Yes, answers Enter. NaoPrimeiro moves the default
// to No, so a stray Enter does not confirm a deletion.
constexpr int SimPrimeiro = ui::vbYesNo | ui::vbQuestion;
constexpr int NaoPrimeiro = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;

// Only Yes counts as agreement; any other result of the box is a no.
bool pergunta(const QString& texto, int estilo) {
  return ui::dialogs().msgBox(texto, estilo, common::shared().titulomsg) == ui::vbYes;
}

}  // namespace

// The indexes of the control arrays have gaps: t gets 0, 1, 2 and 4, and L gets 0, 1, 2, 3, 5 and
// 6. Loops over t therefore list their indexes instead of counting up, and a new loop must do the
// same.
serv::serv() : ui::FormBase(QStringLiteral("serv")) {
  setWindowTitle(QStringLiteral("Lista de Itens"));
  resize(820, 560);
  dat = new db::DataControl(this);
  dat->setObjectName(QStringLiteral("dat"));
  dat1 = new db::DataControl(this);
  dat1->setObjectName(QStringLiteral("dat1"));

  auto* barra = new QMenuBar(this);
  ui::FormBuilder b(*this);
  QMenu* arq = barra->addMenu(QStringLiteral("&Opções"));
  arq->setObjectName(QStringLiteral("arq"));
  deta = arq->addAction(QStringLiteral("Ver Detalhes"));
  deta->setObjectName(QStringLiteral("deta"));
  deta->setShortcut(QKeySequence(Qt::Key_F2));
  panelc = arq->addAction(QStringLiteral("Sa&ir"));
  panelc->setObjectName(QStringLiteral("panelc"));
  panelc->setShortcut(QKeySequence(Qt::Key_F12));
  b.onClick(panelc, &serv::panelc_Click);
  QMenu* ajuda = barra->addMenu(QStringLiteral("&?"));
  ajuda->setObjectName(QStringLiteral("ajuda"));
  conteudo = ajuda->addAction(QStringLiteral("Conteúdo"));
  conteudo->setObjectName(QStringLiteral("conteudo"));
  conteudo->setShortcut(QKeySequence(Qt::Key_F1));
  b.onClick(conteudo, [] { common::abrepaginavideoaulas(); });
  loca = ajuda->addAction(QStringLiteral("&Localizar"));
  loca->setObjectName(QStringLiteral("loca"));
  loca->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  ajuda->addSeparator()->setObjectName(QStringLiteral("x"));
  tarvo = ajuda->addAction(QStringLiteral("Sobre o Tarvendo(r)"));
  tarvo->setObjectName(QStringLiteral("tarvo"));
  tarvo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  b.onClick(tarvo, [] {
    // The menu entry does nothing when no form is registered under this name.
    if (ui::forms().has(QStringLiteral("Tarvendo"))) ui::forms().show(QStringLiteral("Tarvendo"), ui::ShowMode::Modal);
  });

  gr = b.add<QGroupBox>(QStringLiteral("gr(0)"));
  auto* dentro = new QVBoxLayout(gr);
  auto* cabeca = new QHBoxLayout;
  b.add(L, 2, gr)->setText(QStringLiteral("Cliente"));
  t1 = b.add<QLineEdit>(QStringLiteral("t1"), gr);
  t1->setReadOnly(true);
  t1->setMaxLength(5);
  QFont grande = t1->font();
  grande.setPointSize(grande.pointSize() * 2);
  t1->setFont(grande);
  cabeca->addWidget(L[2]);
  cabeca->addWidget(t1);
  cabeca->addStretch();
  dentro->addLayout(cabeca);

  // The entry, in its focus order, each box under its caption.
  auto* entrada = new QGridLayout;
  // Each row gives the box index in t, the caption index in L, the caption and the longest text.
  // {1, 3, "Ano Venc Teste", 4} puts L(3) above t(1), which takes four characters. The two indexes
  // differ, so they cannot be swapped or merged.
  const struct {
    int caixa, rotulo;
    const char* legenda;
    int maximo;
  } campos[] = {{0, 0, "Código", 5}, {1, 3, "Ano Venc Teste", 4}, {2, 6, "Mes Venc Recarga", 2}};
  int coluna = 0;
  for (const auto& c : campos) {
    b.add(L, c.rotulo, gr)->setText(QString::fromUtf8(c.legenda));
    QLineEdit* caixa = b.add(t, c.caixa, gr);
    caixa->setMaxLength(c.maximo);
    entrada->addWidget(L[c.rotulo], 0, coluna);
    // coluna moves on only after the box is placed, so the caption above it shares its column.
    entrada->addWidget(caixa, 1, coluna++);
  }
  b.add(L, 5, gr)->setText(QStringLiteral("Quant"));
  MaskEdBox1 = b.add<ui::MaskedEdit>(QStringLiteral("MaskEdBox1"), gr);
  entrada->addWidget(L[5], 0, coluna);
  // The quantity, kept in the clients' and the stations' equipment alike.
  ui::setNumberBox(*MaskEdBox1, QStringLiteral("ORCAMENTOS"), QStringLiteral("PRODUTOS DOS CLIENTES"),
                   QStringLiteral("QUANTIDADE"));
  entrada->addWidget(MaskEdBox1, 1, coluna++);
  b.add(L, 1, gr)->setText(QStringLiteral("Descrição"));
  QLineEdit* descricao = b.add(t, 4, gr);
  descricao->setMaxLength(35);
  descricao->setReadOnly(true);
  descricao->setStyleSheet(QStringLiteral("color: grey"));
  entrada->addWidget(L[1], 0, coluna);
  entrada->addWidget(descricao, 1, coluna++);
  // coluna has already moved past the description: it is 5 here, so column 4, the description,
  // takes the spare width.
  entrada->setColumnStretch(coluna - 1, 1);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("OK"));
  entrada->addWidget(CommandXPFree1, 1, coluna++);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), gr);
  CommandXPFree2->setText(QStringLiteral("Colocar as Descrições"));
  entrada->addWidget(CommandXPFree2, 1, coluna);
  dentro->addLayout(entrada);

  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1(1)"), gr);
  GroupXPFree1->setTitle(QStringLiteral("Produtos Vinculados ( para excluir de um DubloClik sobre o item desejado)"));
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), GroupXPFree1);
  DBGrid2->setDataSource(dat);
  // Test year, recharge month and quantity change in place, under the
  // right to save; a quantity must be a number other than 0.
  DBGrid2->setEditable(
      {QStringLiteral("DATA VENCIMENTO"), QStringLiteral("VENCIMENTO RECARGA"), QStringLiteral("QUANTIDADE")},
      [this](const QString& coluna, const QString& texto) -> std::optional<QVariant> {
        // Returning nullopt refuses the edit, after the user has been told why. The right is
        // tested at each edit, because the grid stays editable for users who may not save.
        if (!direitos_.podegravar) {
          common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
          return std::nullopt;
        }
        // The year and month columns are taken as trimmed text; only the quantity goes on to the
        // number test.
        if (coluna.compare(QLatin1String("QUANTIDADE"), Qt::CaseInsensitive) != 0) return QVariant(texto.trimmed());
        const std::optional<db::Money> n = db::Money::parseLocal(texto.trimmed());
        if (!n || n->raw() == 0) {
          common::exibemensagem(QStringLiteral("Digite e Quantidade!"));
          return std::nullopt;
        }
        return QVariant(n->toDouble());
      },
      [](const QString& falha) { common::exibemensagem(falha); });
  (new QVBoxLayout(GroupXPFree1))->addWidget(DBGrid2);
  dentro->addWidget(GroupXPFree1, 1);

  // The services panel, over the rest while a service is picked.
  pn = b.add<ui::FloatingPanel>(QStringLiteral("pn"), gr);
  pn->setCaption(QStringLiteral("Serviços"));
  pn->hide();
  auto* painel = new QVBoxLayout(pn);
  auto* ordem = new QHBoxLayout;
  const char* ordens[] = {"Ordem código", "Ordem Descrição"};
  // The index carries meaning: Option1_Click reads 0 as order by code and 1 as order by
  // description, so the captions must stay in this sequence.
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = b.add(Option1, i, pn);
    o->setText(QString::fromUtf8(ordens[i]));
    ordem->addWidget(o);
  }
  painel->addLayout(ordem);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), pn);
  table1->setDataSource(dat1);
  painel->addWidget(table1);
  // The panel belongs to no layout, so that it can lie over the other controls, and it needs a
  // size of its own.
  pn->resize(520, 300);

  b.onLostFocus(t, &serv::t_LostFocus);
  b.onKeyPress(t, &serv::t_KeyPress);
  for (int i : {0, 1, 2}) security::frameSelectOnFocus(b, t[i]);
  security::frameSelectOnFocus(b, MaskEdBox1, ui::FocusSelection::WholeText);
  b.onKeyPress(MaskEdBox1, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onDblClick(table1, &serv::table1_DblClick);
  b.onKeyPress(table1, [this](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) table1_DblClick();
  });
  b.onClick(Option1, &serv::Option1_Click);
  b.onClick(CommandXPFree1, &serv::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &serv::CommandXPFree2_Click);
  b.onDblClick(DBGrid2, &serv::DBGrid2_DblClick);
  b.onClick(L, &serv::L_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
}

void serv::Form_Load() {
  // The form loads no rights of its own: it keeps those of its opener.
  const ui::FormBase* chamador = ui::forms().formatual();
  // With no current form there is nobody to take rights from, and a default Direitos is used.
  direitos_ = chamador ? security::direitosDe(chamador->objectName()) : security::Direitos{};
  // false asks for the order by description, as the second option button does.
  ui::resumeNext([&] { listaservicos(*dat1, false); });
  security::frameLoad(*this);
  common::limpatela(*this);
  common::shared().etapa = 1;
  pn->hide();
  // Must be set before carregacliente, which uses it to choose whose rows are read.
  cliente_ = common::shared().opcaoform == QLatin1String("1");
  carregacliente(common::shared().codigorelacionado);
}

void serv::carregacliente(const QString& codigo) {
  t1->setText(codigo);
  for (int i : {0, 1, 2, 4}) t[i]->clear();
  // Forgets the service found for the previous holder, so that it cannot go into a row saved for
  // this one.
  servico_.reset();
  ui::resumeNext([&] { listaequipamentos(*dat, cliente_, codigo); });
}

void serv::Form_Activate() {
  common::barraprincipal(false);
  security::ponteiropadrao();
  common::ajudageral(windowTitle());
  // Centres the group by its top left corner: a form 820 wide with a group 780 wide gives 410 -
  // 390 = 20.
  gr->move(width() / 2 - gr->width() / 2, height() / 2 - gr->height() / 2);
}

// Neither argument is looked at, so the holder's code goes back to the opener however the form is
// closed.
void serv::Form_QueryUnload(int&, int) { common::shared().codigoselecionado = t1->text(); }

void serv::panelc_Click() { closeForm(); }

// The quantity returns to "0", which CommandXPFree1_Click refuses, so each new item needs a
// quantity typed in. servico_ is not reset here; the next code that is looked up replaces it.
void serv::limpaentrada() {
  for (int i : {0, 1, 2, 4}) t[i]->clear();
  MaskEdBox1->setText(QStringLiteral("0"));
  t[0]->setFocus();
}

void serv::t_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

// Checks each box as the focus leaves it. DBGrid2_DblClick also calls it directly with 0, so case
// 0 must work without a real change of focus.
void serv::t_LostFocus(int Index) {
  switch (Index) {
    case 0: {
      // An empty code means the user wants to choose, so the services panel opens on top. servico_
      // may still hold an earlier service, but saving stops on an empty code.
      if (t[0]->text().isEmpty()) {
        pn->show();
        pn->raise();
        return;
      }
      try {
        servico_ = leservicoequipamento(common::bnc(), t[0]->text());
      } catch (const std::exception&) {
        // A failed read is treated like an unknown code: servico_ is emptied and the entry is
        // cleared below.
        servico_.reset();
      }
      if (!servico_) {
        limpaentrada();
        return;
      }
      const QString descricao = db::toText(servico_->descricao);
      t[4]->setText(descricao.isEmpty() ? QStringLiteral("Sem Descriminação") : descricao);
      return;
    }
    case 1: {
      // An accepted year is written back in the form anodeteste returns. Otherwise the box is
      // cleared and takes the focus again, with a message only for Invalido; any other rule clears
      // it silently.
      const AnoTeste a = anodeteste(t[1]->text());
      if (a.regra == AnoTeste::Regra::Aceito) {
        t[1]->setText(a.ano);
        return;
      }
      if (a.regra == AnoTeste::Regra::Invalido) common::exibemensagem(QStringLiteral("Ano Inválido!"));
      t[1]->clear();
      t[1]->setFocus();
      return;
    }
    case 2:
      // The rule for the month also depends on whether a code is filled in and on today's date;
      // its result replaces the typed text, whatever that was.
      t[2]->setText(mesderecarga(t[2]->text(), !t[0]->text().isEmpty(), ui::clock().today()));
      return;
    default:
      return;
  }
}

void serv::table1_DblClick() {
  // The record set has to be moved to the grid's row first, since the fields below are read from
  // its current position.
  if (!table1->moveToCurrentRow()) return;
  const db::RecordSet& rs = *table1->recordset();
  t[0]->setText(rs[0].text());
  t[4]->setText(rs[1].isNull() ? QStringLiteral("Sem Descriminação") : rs[1].text());
  pn->hide();
  // Filling the box does not look the service up. Focus goes to the code so that leaving it runs
  // t_LostFocus(0), which sets servico_.
  t[0]->setFocus();
}

void serv::Option1_Click(int Index) {
  ui::resumeNext([&] { listaservicos(*dat1, Index == 0); });
}

void serv::CommandXPFree1_Click() {
  if (!direitos_.podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  // With no code there is nothing to save, and the click is ignored without a message.
  if (t[0]->text().isEmpty()) return;
  const std::optional<db::Money> quantidade = db::Money::parseLocal(MaskEdBox1->text().trimmed());
  // Text that is not a number and a quantity of zero are refused alike; the rest of the entry
  // stays for correction.
  if (!quantidade || quantidade->raw() == 0) {
    common::exibemensagem(QStringLiteral("Digite e Quantidade!"));
    MaskEdBox1->setFocus();
    return;
  }
  const EntradaEquipamento e{t1->text(), t[0]->text(), t[1]->text(), t[2]->text(), quantidade->toDouble()};
  try {
    // Points dat at the rows with the same holder, service, month and year. The save below writes
    // through this record set, and the full list is read again at the end.
    listaiguais(*dat, cliente_, e.cliente, e.servico, e.mes, e.ano);
    db::RecordSet& rs = dat->recordset();
    bool novo = true;
    if (rs.count() > 0) {
      // Yes overwrites the first matching row. No followed by Yes leaves novo true and adds
      // another row beside it. No twice writes nothing.
      if (pergunta(QStringLiteral("Já Existe Este Itém. Deseja Substituir?"), SimPrimeiro)) {
        rs.moveFirst();
        novo = false;
      } else if (!pergunta(QStringLiteral("Já Existe Este Itém! Deseja Adicionar?"), SimPrimeiro)) {
        return;
      }
    }
    gravaequipamento(rs, novo, e, servico_);
  } catch (const db::DbError& erro) {
    // The entry is left filled in, so the user can try again without typing it once more.
    common::exibemensagem(QStringLiteral("O item não foi gravado: ") + erro.description());
    return;
  }
  limpaentrada();
  // Replaces the narrowed list of equal rows with all the rows of the holder.
  ui::resumeNext([&] { listaequipamentos(*dat, cliente_, t1->text()); });
}

void serv::DBGrid2_DblClick() {
  db::RecordSet& rs = dat->recordset();
  if (rs.count() == 0 || !DBGrid2->moveToCurrentRow()) return;
  // Noted now and restored before the deletion, so that the row removed is the one double-clicked
  // even if the record set moves while the questions are open.
  const int linha = rs.position();
  t[0]->setText(rs[QStringLiteral("SERVICO")].text());
  t[1]->setText(rs[QStringLiteral("DATA VENCIMENTO")].text());
  t[2]->setText(rs[QStringLiteral("VENCIMENTO RECARGA")].text());
  MaskEdBox1->setText(rs[QStringLiteral("QUANTIDADE")].isNull() ? QStringLiteral("0")
                                                                : QString::number(rs[QStringLiteral("QUANTIDADE")].toDouble()));
  // Setting the text from code moves no focus, so the lookup is called by hand to fill servico_
  // and the description.
  t_LostFocus(0);
  // Without the right to delete, the double click still serves to copy the row into the entry.
  // Answering No to either question ends the same way.
  if (!direitos_.podeexcluir) return;
  if (!pergunta(QStringLiteral("Registro Será Excluido"), NaoPrimeiro)) return;
  if (!pergunta(QStringLiteral("Confirme?"), NaoPrimeiro)) return;
  try {
    rs.setBookmark(linha);
    // The connection must match the list on screen: bnc7 for a client's rows, bnc5 for the others.
    // The text from excluiu names the user, the code and this window.
    excluilinhadalista(cliente_ ? common::bnc7() : common::bnc5(), rs,
                       excluiu(security::usuario().usuariologado, t[0]->text(), windowTitle()));
  } catch (const db::DbError& erro) {
    common::exibemensagem(QStringLiteral("Não foi possível excluir: ") + erro.description());
  }
  // Runs after a failure too, so the grid shows what is really stored.
  dat->refresh();
}

void serv::CommandXPFree2_Click() {
  // It rewrites the descriptions of every client's rows: the opener's right to save.
  if (!direitos_.podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  // Runs on BNC7 whichever kind of holder is shown. The grid is refreshed in either case, but
  // "Pronto.." appears only when the procedure reports success.
  const bool feito = common::executaprocedure(common::chave::BNC7, QStringLiteral("ATUALIZADESCRICAO"));
  ui::resumeNext([&] { dat->refresh(); });
  if (feito) common::exibemensagem(QStringLiteral("Pronto.."));
}

// Only the "Código" caption, L(0), reacts. It empties the code, year and description but leaves
// the month and quantity, and puts the focus on the code; leaving that box empty then opens the
// services panel.
void serv::L_Click(int Index) {
  if (Index != 0) return;
  for (int i : {0, 1, 4}) t[i]->clear();
  t[0]->setFocus();
}

}  // namespace registers
