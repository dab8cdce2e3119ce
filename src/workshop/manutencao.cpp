/*
 * Runs the equipment search form: the constructor builds the widgets, Form_Load opens empty
 * sources, and CommandXPFree1_Click turns the chosen key and typed value into a statement for
 * dados7, the source behind the results grid. The key of that statement is kept in achados_, and
 * the later handlers use it to know which table the rows come from and which fields they carry. A
 * search may also read the client into cliente_ and the replaced parts into dados8. From a found
 * row the user can edit a cell, open its order in another form or print the cylinder's report.
 * Database work in loading and searching goes through passo, so a failed step is reported and the
 * form goes on.
 */
#include "workshop/manutencao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "common/encerra.h"
#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/note_company.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/monthly_reports.h"
#include "workshop/seal_reports.h"
#include "workshop/traceability_record.h"

namespace workshop {

namespace {

// Only sets the statement and its bound values: nothing is read until refresh is called on the
// control, and the connection key must already be the one the statement belongs to.
void fonte(db::DataControl* d, const Consulta& q) { d->setRecordSource(q.sql, q.params); }

// Runs a numbered step of the search: a database failure is said as the
// step's error and skips that step; false then.
template <class F>
bool passo(int linha, F&& f) {
  // Steps can be nested: when an inner step fails, its error is reported under its own number and
  // swallowed here, so the outer step carries on and still returns true.
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    registers::avisaerro(linha, e);
    return false;
  }
}

// Reads from the row the record set stands on, so callers position it first, by a refresh or by
// the grid's moveToCurrentRow.
QString campo(db::RecordSet& rs, const char* nome) { return rs[QString::fromUtf8(nome)].text(); }

}  // namespace

manutencao::manutencao() : ui::FormBase(QStringLiteral("manutencao")) {
  setWindowTitle(QStringLiteral("Separar"));

  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  cilindroatu = registers::itemmenu(opc, "cilindroatu", "Imprimir Vida do Cilindro Atual");
  sairr = registers::itemmenu(opc, "sairr", "Sa&ir", QKeySequence(Qt::Key_F12));
  Imprimir = barra->addMenu(QStringLiteral("Imprimir"));
  Imprimir->setObjectName(QStringLiteral("Imprimir"));
  inspecoes = Imprimir->addMenu(QStringLiteral("Inspeções"));
  inspecoes->setObjectName(QStringLiteral("inspecoes"));
  selos = Imprimir->addMenu(QStringLiteral("Selos"));
  selos->setObjectName(QStringLiteral("selos"));
  montarelatoriosselos(*selos, OrigemSelos::Rastreio);
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  // The monthly inspection panel and its menu entries are built by another class, which this form
  // parents; the form keeps no pointer to it.
  montainspecoesmensais(*this, b, inspecoes, FormaInspecao::Manutencao);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);

  auto* busca = new QHBoxLayout;
  Label4 = b.add<QLabel>(QStringLiteral("Label4"), gr);
  Label4->setText(QStringLiteral("Pesquisar"));
  c = b.add<QComboBox>(QStringLiteral("c"), gr);
  c->setMinimumWidth(220);
  Label15 = b.add<QLabel>(QStringLiteral("Label15"), gr);
  Label15->setText(QStringLiteral("Digite a Informação Aqui e click em OK"));
  T = b.add<QLineEdit>(QStringLiteral("T"), gr);
  T->setMaxLength(15);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("OK"));
  busca->addWidget(Label4);
  busca->addWidget(c);
  busca->addWidget(Label15);
  busca->addWidget(T);
  busca->addWidget(CommandXPFree1);

  frmss = b.add<QGroupBox>(QStringLiteral("frmss"), gr);
  frmss->setTitle(QStringLiteral("Organizar Por:"));
  auto* org = new QHBoxLayout(frmss);
  Option3 = b.add<QRadioButton>(QStringLiteral("Option3"), frmss);
  Option3->setText(QStringLiteral("Selo"));
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), frmss);
  Option2->setText(QStringLiteral("Numero O.S"));
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), frmss);
  Option1->setText(QStringLiteral("Cilindro"));
  // Checked by default, in step with the search, where the order stays "Cilindro" unless one of
  // the other two buttons is checked.
  Option1->setChecked(true);
  org->addWidget(Option3);
  org->addWidget(Option2);
  org->addWidget(Option1);
  busca->addWidget(frmss);
  g->addLayout(busca, 0, 0, 1, 2);

  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), gr);
  GroupXPFree2->setTitle(QStringLiteral("Dados do Cliente: (NÃO EDITAVEL)"));
  auto* cli = new QGridLayout(GroupXPFree2);
  // Puts the fixed caption in the given column and the value label in the next one, so a second
  // pair on the same row must start two columns on, as "Código" does at column 2 after "Cliente"
  // at 0. The returned label is the one mostracliente fills.
  const auto rotulo = [&](const char* nome, const char* legenda, int linha, int coluna) {
    cli->addWidget(new QLabel(QString::fromUtf8(legenda), GroupXPFree2), linha, coluna);
    QLabel* l = b.add<QLabel>(QString::fromLatin1(nome), GroupXPFree2);
    l->setMinimumWidth(120);
    cli->addWidget(l, linha, coluna + 1);
    return l;
  };
  Label7 = rotulo("Label7", "Cliente", 0, 0);
  Label18 = rotulo("Label18", "Código", 0, 2);
  Label9 = rotulo("Label9", "Endereço", 1, 0);
  Label11 = rotulo("Label11", "CGC", 2, 0);
  Label13 = rotulo("Label13", "I.E", 2, 2);
  g->addWidget(GroupXPFree2, 1, 0);

  auto* item = new QGridLayout;
  const char* const legendas[] = {"Cilindro", "Tipo", "Capacidade", "Fabricante", "Fabricação", "Ultimo Teste", "Selo"};
  // The count must match the captions above. Box i sits under caption i, and tb_DblClick fills the
  // boxes by these same indexes, so a new caption has to be added in both places.
  for (int i = 0; i < 7; ++i) {
    auto* l = b.add<QLabel>(QStringLiteral("Label20(%1)").arg(i), gr);
    l->setText(QString::fromUtf8(legendas[i]));
    item->addWidget(l, 0, i);
    QLineEdit* e = b.add(Text1, i, gr);
    e->setMinimumWidth(70);
    item->addWidget(e, 1, i);
  }
  label17 = b.add<QLabel>(QStringLiteral("label17"), gr);
  item->addWidget(label17, 2, 0, 1, 7);
  g->addLayout(item, 1, 1);

  dados7 = new db::DataControl(this);
  dados7->setObjectName(QStringLiteral("dados7"));
  // This control stays on the connection set here. The one behind the results is switched between
  // two connections, depending on the search.
  dados8 = new db::DataControl(this);
  dados8->setObjectName(QStringLiteral("dados(8)"));
  dados8->setConnectionKey(common::chave::BNC4);

  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1(0)"), gr);
  GroupXPFree1->setTitle(QStringLiteral("Peças Substituidas (NÃO EDITAVEL)"));
  auto* pecas = new QVBoxLayout(GroupXPFree1);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), GroupXPFree1);
  pecas->addWidget(DBGrid1);
  g->addWidget(GroupXPFree1, 2, 0, 1, 2);

  FR = b.add<QGroupBox>(QStringLiteral("FR"), gr);
  FR->setTitle(QStringLiteral("Dados Pesquisados (Estes dados estão disponiveis para edição na grade A RESPONSABILIDADE É SUA)"));
  auto* achados = new QVBoxLayout(FR);
  tb = b.add<ui::DataGrid>(QStringLiteral("tb"), FR);
  achados->addWidget(tb);
  g->addWidget(FR, 3, 0, 1, 2);
  g->setRowStretch(2, 1);
  g->setRowStretch(3, 2);

  GroupXPFree3 = b.add<QGroupBox>(QStringLiteral("GroupXPFree3"), gr);
  auto* fim = new QHBoxLayout(GroupXPFree3);
  SAIR = b.add<QPushButton>(QStringLiteral("SAIR"), GroupXPFree3);
  SAIR->setText(QStringLiteral("Fechar..."));
  fim->addStretch();
  fim->addWidget(SAIR);
  g->addWidget(GroupXPFree3, 4, 0, 1, 2);

  security::frameSelectOnFocus(b, T, ui::FocusSelection::WholeText);
  b.onKeyDown(T, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(T, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onLostFocus(c, &manutencao::c_LostFocus);
  b.onClick(CommandXPFree1, &manutencao::CommandXPFree1_Click);
  b.onClick(SAIR, [this] { closeForm(); });
  b.onClick(sairr, [this] { closeForm(); });
  b.onDblClick(tb, &manutencao::tb_DblClick);
  b.onClick(cilindroatu, &manutencao::cilindroatu_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(1200, 680);
}

// Both sources are opened on statements that select by an empty code before the grids are bound.
// The two refreshes are separate steps, so a failure of the first does not keep the second from
// running.
void manutencao::Form_Load() {
  // The help buttons follow the user's switch; the audit row "Acessou ".
  security::frameLoad(*this);
  // Nothing is shown until the first search: no order, client or unit has an empty code.
  dados7->setConnectionKey(common::chave::BNC4);
  fonteachados(ChaveRastreio::Cilindro, {QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ''"), {}});
  dados8->setRecordSource(QStringLiteral("SELECT * FROM [PECAS] WHERE [CODIGO RETIRADA] = ''"));
  passo(10, [this] { dados7->refresh(); });
  cliente_.reset();
  passo(30, [this] { dados8->refresh(); });
  DBGrid1->setDataSource(dados8);
  // Until the first search reaches its end the results grid is bound to the parts source, not to
  // dados7. That is why the double click, the cell write and the cylinder print each compare the
  // grid's record set with that of dados7 before using a row.
  tb->setDataSource(dados8);
  mostracliente();
  // The search casts the index of this list straight to ChaveRastreio, so the texts must come in
  // the order of the enum's values, with nothing inserted or sorted.
  c->addItems(chavesrastreio());
  c->setCurrentIndex(0);
  frmss->setVisible(false);
  common::limpatela(*this);
}

void manutencao::Form_Activate() {
  setWindowTitle(QStringLiteral("Rastrear Equipamentos"));
  // Toolbar, rights of "manutencao", the frame centred, the help once per loading.
  security::frameActivate(*this, gr);
}

void manutencao::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Shows the ordering buttons for three of the keys. Nothing here hides them again when another key
// is picked; their choice is used only by the default branch of the search.
void manutencao::c_LostFocus() {
  const int i = c->currentIndex();
  if (i == 0 || i == 1 || i == 3) frmss->setVisible(true);
}

// With no client in cliente_ all five labels are blanked, so the data of an earlier client does
// not remain on the panel.
void manutencao::mostracliente() {
  Label7->setText(cliente_ ? cliente_->cliente : QString());
  Label9->setText(cliente_ ? cliente_->endereco : QString());
  Label11->setText(cliente_ ? cliente_->cgc : QString());
  Label13->setText(cliente_ ? cliente_->inscricaoestadual : QString());
  Label18->setText(cliente_ ? cliente_->codigo : QString());
}

// The panel is redrawn from cliente_ after the step, so a code that yields no client empties it.
void manutencao::lecliente(const QString& codigo) {
  passo(40, [&] { cliente_ = registers::lecliente(common::bnc(), codigo); });
  mostracliente();
}

// The key, the row kept for comparison and the statement change together. achados_ decides which
// table an edit goes to, so setting a new statement on dados7 without it would make tb_Write treat
// the rows as those of another key; lida_ is dropped because it belongs to the former results.
void manutencao::fonteachados(ChaveRastreio chave, const Consulta& q) {
  achados_ = chave;
  lida_ = {};
  fonte(dados7, q);
}

void manutencao::CommandXPFree1_Click() {
  // The wait window stays up behind the messages until the search ends.
  const common::AvisoEspera espera(QStringLiteral("Aguarde... Pesquisando..."));
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const QString valor = T->text();  // as typed, always bound
  QString ordem = QStringLiteral("Cilindro");
  if (Option2->isChecked())
    ordem = QStringLiteral("ORDEM RETIRADA");
  else if (Option3->isChecked())
    ordem = QStringLiteral("Selo");
  // A batch or product search leaves the control on the BNC connection, so each search starts by
  // putting it back; the branches that need BNC switch it again.
  dados7->setConnectionKey(common::chave::BNC4);
  const auto chave = static_cast<ChaveRastreio>(c->currentIndex());
  switch (chave) {
    case ChaveRastreio::SeloRetirada: {
      bool achou = false;
      // Searches twice at most: the second statement, built with the flag turned on, runs only
      // when the first finds no row. fonteachados is called for both, so the source and its key
      // still agree.
      passo(50, [&] {
        fonteachados(chave, consultaordens(valor, false));
        dados7->refresh();
        if (dados7->recordset().eof()) {
          fonteachados(chave, consultaordens(valor, true));
          dados7->refresh();
        }
        achou = !dados7->recordset().eof();
      });
      // Reached both when neither statement found a row and when the step failed, since achou is
      // set on its last line. The method ends here, so the pointer has to be restored before
      // leaving.
      if (!achou) {
        security::ponteiropadrao();
        return;
      }
      passo(60, [&] {
        // The first column of these rows is the order number; the client is looked up through that
        // order, and an empty number leaves the panel as it is.
        const QString numero = dados7->recordset()[0].text();
        if (!numero.isEmpty()) lecliente(clientedaordem(numero));
      });
      break;
    }
    case ChaveRastreio::Lote:
      dados7->setConnectionKey(common::chave::BNC);
      passo(70, [&] {
        const common::IssuingCompany& e = common::empresa();
        // The company's CNPJ narrows the search only when there is more than one company: with
        // numeroempresas at 1 an empty text is passed, with 2 the CNPJ of the current one.
        fonteachados(chave, consultalote(valor, e.numeroempresas > 1 ? e.cnpjempresa : QString(),
                                         common::primeiraempresa(common::bnc())));
        dados7->refresh();
        if (dados7->recordset().eof()) {
          common::exibemensagem(QStringLiteral("Não Encontrei Este Lote em Notas!"));
          // This leaves the step's lambda, not the method: the switch ends normally and the grid
          // is still bound to the empty result.
          return;
        }
        // The batch row names the note by number, status and CNPJ, and all three go into the
        // statement that finds it. The first column of the note found is the client code.
        const Consulta q = consultanota(campo(dados7->recordset(), "NUMERO NOTA"), dados7->recordset()[QStringLiteral("status")].toBool(),
                                        campo(dados7->recordset(), "cnpj"), common::primeiraempresa(common::bnc()));
        db::RecordSet nota = common::bnc().query(q.sql, q.params);
        if (!nota.eof() && !nota[0].text().isEmpty()) lecliente(nota[0].text());
      });
      break;
    case ChaveRastreio::Produto: {
      bool cadastrado = false;
      // Two flags keep two outcomes apart: lido is false when the read failed, which passo has
      // already reported, and cadastrado is false when the product does not exist. Only the second
      // gets a message of its own, so the user never sees both.
      const bool lido = passo(80, [&] {
        const std::optional<registers::Produto> p = registers::leproduto(common::bnc(), valor);
        if (!p) return;
        cadastrado = true;
        const QString descricao = p->produto;
        label17->setText(descricao.isEmpty() ? QStringLiteral("Sem Descrição") : descricao);
      });
      if (!lido) break;
      if (!cadastrado) {
        common::exibemensagem(QStringLiteral("Produto Não Cadastrado!"));
        break;
      }
      lecliente(QString());
      // Switched only now, after the product is known to exist, and before the refresh that reads
      // the movements on this connection.
      dados7->setConnectionKey(common::chave::BNC);
      passo(90, [&] {
        fonteachados(chave, consultamovimentos(valor));
        dados7->refresh();
        if (dados7->recordset().eof()) common::exibemensagem(QStringLiteral("Não Encontrei Movimento de Estoque Deste Produto!"));
      });
      break;
    }
    // The remaining keys all search equipment rows, so they share one statement builder and the
    // fields read below; only here does the chosen order count.
    default: {
      passo(100, [&] {
        fonteachados(chave, consultaequipamento(chave, valor, ordem));
        dados7->refresh();
        db::RecordSet& rs = dados7->recordset();
        if (rs.eof()) {
          common::exibemensagem(chave == ChaveRastreio::SeloOS     ? QStringLiteral("Não Encontrei Este Sêlo!")
                                : chave == ChaveRastreio::Cilindro ? QStringLiteral("Não Encontrei Este Cilindro!")
                                                                   : QStringLiteral("Não Encontrei Este Patrimonio em O.S!"));
          return;
        }
        const QString numero = campo(rs, "ORDEM RETIRADA");
        const QString cilindro = campo(rs, "Cilindro");
        const QString extintor = campo(rs, "CODIGO EXTINTOR");
        const QString cliente = campo(rs, "NUMERO DO CLIENTE");
        if (!numero.isEmpty()) lecliente(clientedaordem(numero));
        // The parts are looked up by these three values together, so the statement is built only
        // when the first row found has them all.
        if (!cilindro.isEmpty() && !extintor.isEmpty() && !cliente.isEmpty()) {
          fonte(dados8, consultapecas(cilindro, extintor, cliente));
          // A step inside step 100: a failure here is reported as 110, and the rows found are kept
          // and shown all the same.
          passo(110, [this] { dados8->refresh(); });
        }
      });
    }
  }
  // The last step: the results grid shows the results source, whose cells
  // change in place for a user with the right to change.
  if (chavedeequipamento(achados_))
    tb->setColumns({{QStringLiteral("CODIGO EXTINTOR"), {}, 0, {}, {}, true}}, ui::DataGrid::Fields::All);
  else
    tb->setColumns({}, ui::DataGrid::Fields::All);
  // Without the right to change, the list of editable fields is empty. With it, the list depends
  // on the key searched and on the fields the result really has, and each typed cell is handed to
  // tb_Write.
  tb->setEditableBy(security::direitos().podealterar ? camposrastreioalteraveis(achados_, dados7->recordset()) : QStringList(),
                    [this](int linha, const QString& campo, const QString& texto) { return tb_Write(linha, campo, texto); });
  // From here on the grid's record set is that of dados7, which is the condition the row handlers
  // test.
  tb->setDataSource(dados7);
  security::ponteiropadrao();
}

// Acts only on equipment rows, since the fields copied below belong to them. moveToCurrentRow is
// tested last because it moves the record set to the grid's row, and the reads that follow depend
// on that position.
void manutencao::tb_DblClick() {
  if (!chavedeequipamento(achados_) || tb->recordset() != &dados7->recordset() || !tb->moveToCurrentRow()) return;
  db::RecordSet& rs = dados7->recordset();
  const bool selo = achados_ == ChaveRastreio::SeloOS;
  Text1[0]->setText(campo(rs, "Cilindro"));
  Text1[1]->setText(campo(rs, "TIPO"));
  Text1[2]->setText(campo(rs, "CAPACIDADE NORMAL"));
  Text1[3]->setText(campo(rs, "Patrimonio"));
  // The manufacture date has another column name in the rows of a seal search by order, so the
  // field is chosen by the key of the last search.
  Text1[4]->setText(selo ? campo(rs, "Fabricacao") : campo(rs, "MES/ANO FABRICACAO"));
  Text1[5]->setText(campo(rs, "MES/ANO ULTIMO TESTE"));
  Text1[6]->setText(campo(rs, "Selo"));
  const QString numero = rs[0].text();
  QString destino;
  // The second question is put only when the first is declined. Declining both leaves this form
  // open, with the boxes already filled from the row.
  if (common::confirma(QStringLiteral("Deseja Ver a O.S??")))
    destino = QStringLiteral("identifica");
  else if (common::confirma(QStringLiteral("Deseja Ver a O.R??")))
    destino = QStringLiteral("ordemretira");
  else
    return;
  // The number was copied out of the record set earlier, so nothing after closeForm reads this
  // form's rows. It goes out twice: in the shared state and, when the target form has a "t(0)"
  // box, straight into that box before the form is shown.
  common::shared().codigoselecionado = numero;
  closeForm();
  ui::FormBase* f = ui::forms().get(destino);
  if (auto* caixa = f ? f->findChild<QLineEdit*>(QStringLiteral("t(0)")) : nullptr) caixa->setText(numero);
  ui::forms().show(destino);
}

bool manutencao::tb_Write(int linha, const QString& campo, const QString& texto) {
  if (tb->recordset() != &dados7->recordset()) return false;
  // Checked again at the moment of writing, although the grid is given no editable fields for a
  // user without the right.
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
    return false;
  }
  db::RecordSet& rs = dados7->recordset();
  // The write must go through the connection the rows were read from: BNC for batches and
  // products, BNC4 for the others.
  const db::Connection& conexao = db::connections().get(dados7->connectionKey());
  // Holds the reason the write was refused; while it is empty the write counts as done. Exceptions
  // are turned into a reason too, so there is one message at the end.
  std::optional<QString> recusa;
  try {
    // The row as this form last wrote or reloaded it, else as the grid
    // read it; saved again over another writer's change to the field, the
    // row as it stands then.
    const QString chave = chaverastreio(achados_, rs, linha);
    // A kept row is used only for the same key. Without it, a second edit to the same cell would
    // be compared with what the grid first read: after changing 10 to 12 and then to 13, the
    // stored 12 would look like another user's change.
    std::optional<db::LoadedRow> inicial = chave == lida_.key ? lida_.forSave(chave) : std::nullopt;
    if (!inicial) inicial = linharastreio(achados_, rs, linha);
    if (!common::gravaperguntando(
            inicial,
            [&](const std::optional<db::LoadedRow>& lido) {
              // The audit entry is written through the callback handed to alterarastreio, which
              // supplies the action text; this form adds the logged user and its window title.
              const AlteracaoRastreio a =
                  alterarastreio(conexao, achados_, rs, linha, campo, texto, lido, [this](const QString& acao) {
                    security::gravaevento(security::usuario().usuariologado, acao, windowTitle(), QStringLiteral("false"));
                  });
              // Overwritten on each attempt, so a reason given by an earlier attempt does not
              // outlive a later one that succeeds.
              recusa = a.recusa;
              if (a.linha) lida_.loaded(chave, *a.linha);
              return a.conflito;
            },
            [&] {
              // Takes the row as now stored when the other writer's values are to be shown: it
              // becomes the new basis for comparison, and the record set's row is read again
              // before the grid repaints from it.
              if (const std::optional<db::LoadedRow> guardada = linhaguardada(conexao, achados_, rs, linha))
                lida_.loaded(chave, *guardada);
              rs.reread(linha);
              tb->reload();
            }))
      return false;
  } catch (const std::exception& e) {
    recusa = QStringLiteral("Não foi possível gravar a alteração: ") + QString::fromUtf8(e.what());
  }
  if (recusa) common::exibemensagem(*recusa);
  return !recusa;
}

// Needs an equipment row, like the double click, and stops silently when the cylinder number or
// the asset is empty.
void manutencao::cilindroatu_Click() {
  if (!chavedeequipamento(achados_) || tb->recordset() != &dados7->recordset() || !tb->moveToCurrentRow()) return;
  db::RecordSet& rs = dados7->recordset();
  const QString cilindro = campo(rs, "Cilindro");
  if (cilindro.isEmpty() || campo(rs, "Patrimonio").isEmpty()) return;
  // Every unit of that cylinder number for that client, from an empty request.
  common::limparelatorio();
  // The request is shared state, not a local object: what is set here is what imprimerelatorio
  // picks up, so it has to be complete before that call.
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("cilindro");
  r.titulorelatorio = QStringLiteral("Relatório de Vida do Cilindro");
  // Both values pass through textLiteral because they come from data and are placed inside a
  // formula; joining them raw would let a quote in a number break the expression.
  r.formulaselecao2 = QStringLiteral("{NOVA HIDRO.NUMERO NO CLIENTE} = ") + report::textLiteral(cilindro) +
                      QStringLiteral("  and {NOVA HIDRO.NUMERO DO CLIENTE} = ") +
                      report::textLiteral(clientedaordem(campo(rs, "ORDEM RETIRADA")));
  core::imprimerelatorio();
}

}  // namespace workshop
