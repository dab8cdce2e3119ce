/*
 * Searches the one table that pedidopesquisa() describes and hands the first column of the chosen
 * row back in codigoselecionado. Form_Load settles the table, the company filter and the saved
 * column list; after that the searches go through executa, which builds the statement, refreshes
 * consulta and has refazcampos rebuild the grid and the list of searchable columns. tabela_ stays
 * null when the table is unknown, so the handlers that use it test it first. Choosing, deleting
 * and editing read the key from column 0, so the key must stay the first column selected.
 */
#include "security/pesquisa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/twips.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/search.h"

namespace security {
namespace {

using common::bnc;

void mensagem(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// CLIENTE with number 3 reads "cliente - 3o"; with number 0, meaning not chosen, it reads just
// "cliente".
QString legendaescolha(const QString& nome, int numero) {
  return numero > 0 ? QStringLiteral("%1 - %2o").arg(nome.toLower()).arg(numero) : nome.toLower();
}

}  // namespace

// Builds the controls and binds the handlers without touching the database: the table is not known
// until Form_Load. The two floating panels are created hidden and have no place in the window's
// layout.
pesquisa::pesquisa() : ui::FormBase(QStringLiteral("pesquisa")) {
  setWindowTitle(QStringLiteral("Selecione os Campos"));
  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  opcoes->setObjectName(QStringLiteral("Opcoes"));
  QAction* sai = opcoes->addAction(QStringLiteral("Sai&r"));
  sai->setObjectName(QStringLiteral("Sai"));
  sai->setShortcut(QKeySequence(Qt::Key_F12));
  connect(sai, &QAction::triggered, this, [this] { closeForm(); });
  frameHelpMenu(*this, barra);

  GR = b.add<QGroupBox>(QStringLiteral("GR"));
  indice = b.add<QComboBox>(QStringLiteral("indice"), GR);
  b.onGotFocus(indice, [] { common::shared().etapa = 0; });
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), GR);
  QLineEdit* valor = b.add(T, 0, GR);
  // Enter becomes a Tab, and it is the loss of focus that follows which runs the search in
  // T_LostFocus.
  b.onKeyPress(T, [](int, int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) {
      common::enviatecla(ui::vbKeyTab, true);
      KeyAscii = 0;
    }
  });
  b.onLostFocus(T, &pesquisa::T_LostFocus);
  auto* letras = new QHBoxLayout;
  letras->setSpacing(0);
  // Button 0 is A and button 25 is Z. A_Click reads the letter back from the button's text, so the
  // text is data here and not just a caption.
  for (int i = 0; i < 26; ++i) {
    QPushButton* a = b.add(A, i, GR);
    a->setText(QString(QChar(u'A' + i)));
    a->setToolTip(QStringLiteral("Clique para Selecionar dados começando com esta letra"));
    a->setFixedWidth(24);
    letras->addWidget(a);
  }
  b.onClick(A, &pesquisa::A_Click);
  consulta = new db::DataControl(this);
  consulta->setObjectName(QStringLiteral("consulta"));
  consulta->setConnectionKey(common::chave::BNC);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), GR);
  DataGrid1->setToolTip(
      QStringLiteral("Para Excluir um Item Selecione a Linha Deseja e Depois Clique Com o Botão Direito do Mouse"));
  DataGrid1->verticalHeader()->setVisible(false);
  DataGrid1->setDataSource(consulta);
  // Both objects need the filter: mouse presses arrive at the viewport, while key presses arrive
  // at the grid itself.
  DataGrid1->viewport()->installEventFilter(this);
  DataGrid1->installEventFilter(this);
  b.onDblClick(DataGrid1, &pesquisa::DataGrid1_DblClick);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), GR);
  Check1->setText(QStringLiteral("Permitir Edição na Grade"));
  b.onClick(Check1, &pesquisa::Check1_Click);
  avancada = b.add<QPushButton>(QStringLiteral("avancada"), GR);
  avancada->setText(QStringLiteral("Avanc=>>"));
  b.onClick(avancada, &pesquisa::avancada_Click);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), GR);
  CommandXPFree1->setText(QStringLiteral("Selecionar Campos"));
  b.onClick(CommandXPFree1, &pesquisa::CommandXPFree1_Click);

  auto* g = new QGridLayout(GR);
  g->addWidget(new QLabel(QStringLiteral("Pesquisar por:"), GR), 0, 0);
  g->addWidget(indice, 1, 0);
  g->addWidget(new QLabel(QStringLiteral("Criterio: (escopo)"), GR), 0, 1);
  g->addWidget(Combo1, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Informação a ser Pesquisada:"), GR), 0, 2);
  g->addWidget(valor, 1, 2);
  g->addWidget(avancada, 1, 3);
  g->addLayout(letras, 2, 0, 1, 4);
  g->addWidget(DataGrid1, 3, 0, 1, 4);
  g->addWidget(Check1, 4, 0);
  g->addWidget(CommandXPFree1, 4, 3);

  pn = b.add<ui::FloatingPanel>(QStringLiteral("pn"));
  pn->setCaption(QStringLiteral("Pesquisa Avançada"));
  // Closed without a search, the panel gives the condition search back.
  connect(pn, &ui::FloatingPanel::closed, this, [this] {
    indice->setEnabled(true);
    T[0]->setEnabled(true);
  });
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), pn);
  b.onKeyPress(Text1, [](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) {
      common::enviatecla(ui::vbKeyTab, true);
      KeyAscii = 0;
    }
  });
  inicie = b.add<QPushButton>(QStringLiteral("inicie"), pn);
  inicie->setText(QStringLiteral("Iniciar"));
  b.onClick(inicie, &pesquisa::inicie_Click);
  auto* onde = new QGroupBox(QStringLiteral("Onde Será Feita a Pesquisa"), pn);
  (new QVBoxLayout(onde))
      ->addWidget(
          new QLabel(QStringLiteral("Nome do Cliente, Codigo Antigo, Responsavel, Endereço, Bairro, CGC, Obs, Email "), onde));
  auto* obs = new QGroupBox(QStringLiteral("Obs:"), pn);
  auto* aviso = new QLabel(
      QStringLiteral(
          "Obs: Esta Pesquisa Relaciona em um Cadastro Separado do Cadastro de clientes, todos os que Possuirem a Frase a ser "
          "Pesquisada em qualquer Parte dos campos listados acima. DEPENDENDO DA QUANTIDADE DE CLIENTES QUE POSSUA SEU CADASTRO "
          "ESTE TRABALHO PODE LEVAR ALGUM TEMPO!!"),
      obs);
  aviso->setWordWrap(true);
  (new QVBoxLayout(obs))->addWidget(aviso);
  auto* p = new QVBoxLayout(pn);
  p->addWidget(onde);
  p->addWidget(new QLabel(QStringLiteral("Palavra ou Frase a Ser Pesquisada"), pn));
  p->addWidget(Text1);
  p->addWidget(inicie);
  p->addWidget(obs);
  pn->hide();

  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"));
  vbActiveContainer1->setCaption(QStringLiteral("Selecione os Campos"));
  auto* campos = new QGroupBox(vbActiveContainer1);
  campos->setObjectName(QStringLiteral("GroupXPFree1"));
  auto* c = new QGridLayout(campos);
  // The boxes run down columns of 16, four columns in all: box 17 lands in row 1, column 1. A
  // box's index is also the index of its column in tabela_->columns, which the chooser's handlers
  // rely on.
  for (int i = 0; i < 64; ++i) c->addWidget(b.add(Check2, i, campos), i % 16, i / 16);
  b.onClick(Check2, &pesquisa::Check2_Click);
  // The order here is the order on screen, so CommandXPFree5 stands before CommandXPFree4. The
  // object name is worked out from the member's address, not from the position, and stays right if
  // the entries are moved.
  const std::pair<QPushButton**, const char*> botoes[] = {{&CommandXPFree2, "Salvar Esta Sequencia"},
                                                          {&CommandXPFree3, "Refazer Sequencia"},
                                                          {&CommandXPFree5, "Voltar ao Completo"},
                                                          {&CommandXPFree4, "Fechar"}};
  auto* escolha = new QGridLayout(vbActiveContainer1);
  escolha->addWidget(campos, 0, 0, 1, 4);
  int coluna = 0;
  for (const auto& [botao, texto] : botoes) {
    *botao = b.add<QPushButton>(QStringLiteral("CommandXPFree%1")
                                    .arg(botao == &CommandXPFree2   ? 2
                                         : botao == &CommandXPFree3 ? 3
                                         : botao == &CommandXPFree4 ? 4
                                                                    : 5),
                                vbActiveContainer1);
    (*botao)->setText(QString::fromLatin1(texto));
    escolha->addWidget(*botao, 1, coluna++);
  }
  b.onClick(CommandXPFree2, &pesquisa::CommandXPFree2_Click);
  b.onClick(CommandXPFree3, &pesquisa::CommandXPFree3_Click);
  b.onClick(CommandXPFree4, &pesquisa::CommandXPFree4_Click);
  b.onClick(CommandXPFree5, &pesquisa::CommandXPFree5_Click);
  vbActiveContainer1->hide();
  // One slot per check box, indexed like Check2. The size must stay equal to the number of boxes,
  // because the handlers index it without a check of their own.
  numeros_.fill(0, 64);

  auto* layout = new QGridLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(GR, 0, 0);
  resize(900, 560);
  // Both panels float over the grid when a handler shows them.
  pn->setGeometry(160, 70, 580, 330);
  vbActiveContainer1->setGeometry(160, 40, 580, 460);
}

// Takes the request, the calling form and the company in hand, then opens the first rows. empresa_
// and lista_ have to be set before abre(), since executa reads both.
void pesquisa::Form_Load() {
  common::shared().ajudaexibida = false;
  const PedidoPesquisa& pedido = pedidopesquisa();
  ui::FormBase* chamador = ui::forms().formatual();
  // The caller's object name is what the saved column order is stored under, so each calling form
  // can have its own. It is empty when there is no caller or the current form is this one.
  chamador_ = chamador && chamador != this ? chamador->objectName() : QString();
  const QString legendachamador = chamador && chamador != this ? chamador->windowTitle() : QString();
  gravaevento(usuario().usuariologado, QStringLiteral("Acessou "), windowTitle(), QStringLiteral("false"));
  tabela_ = db::schema().find(pedido.catalogo, pedido.tabela);
  if (!tabela_) {
    mensagem(QStringLiteral("A tabela %1 não pode ser pesquisada.").arg(pedido.tabela));
    return;
  }
  // The company filter, for a per-company table with more than one company.
  const common::IssuingCompany& e = common::empresa();
  // A caller's title or a table name containing "cadastro de ", in either case, marks a register
  // that is searched without the company filter.
  const bool cadastro = legendachamador.contains(QLatin1String("cadastro de "), Qt::CaseInsensitive) ||
                        tabela_->name.contains(QLatin1String("cadastro de "), Qt::CaseInsensitive);
  // The filter needs at least two companies, a table that is not such a register and a cnpj
  // column. Otherwise empresa_ stays empty and executa adds nothing for it.
  empresa_ = e.numeroempresas >= 2 && !cadastro && tabela_->column(QStringLiteral("cnpj")) ? e.filtrocnpj() : db::SqlCondition{};
  const QString nome = tabela_->name.toUpper();
  avancada->setVisible(nome.contains(QLatin1String("CADASTRO DE CLIENTES")) ||
                       nome.contains(QLatin1String("CADASTRO DE POSTOS")));
  common::shared().etapa = 1;
  // With no saved order the list is empty, which executa turns into SELECT *.
  lista_ = leordem(chamador_, *tabela_).value_or(QStringList{});
  // The entries must keep the order of the Criterio values, because T_LostFocus casts the selected
  // index straight to Criterio.
  Combo1->addItems(criterios());
  Combo1->setCurrentIndex(0);
  abre();
}

void pesquisa::Form_Activate() {
  setWindowTitle(QStringLiteral("Pesquisas"));
  common::barraprincipal(false);
  ponteiropadrao();
}

// The close is queued so that it runs once this event is finished, not in the middle of the change
// of window. If the form is destroyed first, Qt drops the call.
void pesquisa::Form_Deactivate() {
  // Another window of the program came to the front: the search is over.
  QMetaObject::invokeMethod(
      this, [this] { closeForm(); }, Qt::QueuedConnection);
}

void pesquisa::Form_QueryUnload(int&, int) {
  gravaevento(usuario().usuariologado, QStringLiteral("Saiu "), windowTitle(), QStringLiteral("false"));
}

QStringList pesquisa::colunas() const {
  QStringList nomes;
  for (int c = 0; c < DataGrid1->model()->columnCount(); ++c) nomes << DataGrid1->fieldOf(c).toUpper();
  return nomes;
}

// Builds and runs the statement. With lista_ holding CODIGO and CLIENTE and ordem CLIENTE it reads
// SELECT [CODIGO], [CLIENTE] FROM the table WHERE 1 = 1, then the conditions, then ORDER BY
// [CLIENTE]. Failures pass to the caller, which has to catch them.
void pesquisa::executa(const db::SqlCondition& condicao, const QString& ordem, bool comempresa) {
  if (!tabela_) return;
  QStringList lista;
  for (const QString& c : lista_) lista << u'[' + c + u']';
  // WHERE 1 = 1 lets each condition be appended with AND, whether or not another came before it.
  QString sql =
      QStringLiteral("SELECT %1 FROM %2.[%3] WHERE 1 = 1")
          .arg(lista.isEmpty() ? QStringLiteral("*") : lista.join(QStringLiteral(", ")), tabela_->catalog, tabela_->name);
  db::Params valores;
  if (!condicao.isEmpty()) {
    sql += QStringLiteral(" AND ") + condicao.sql;
    // Values are bound by position, so they must be appended in the same order as the pieces of
    // SQL: the condition first, the company filter second.
    valores += condicao.params;
  }
  if (comempresa && !empresa_.isEmpty()) {
    // No AND is added here, unlike for condicao: the text of empresa_ has to bring its own.
    sql += empresa_.sql;
    valores += empresa_.params;
  }
  if (!ordem.isEmpty()) sql += QStringLiteral(" ORDER BY [%1]").arg(ordem);
  consulta->setRecordSource(sql, valores);
  consulta->refresh();
  // Set only after the refresh, so a statement that throws does not replace the one recorded for
  // the rows on show. excl_Click writes this text in its audit event.
  comando_ = sql;
  refazcampos();
}

// Goes back to the opening condition of the request, dropping any search in force but keeping the
// chosen columns and the company filter.
void pesquisa::abre() {
  try {
    executa(pedidopesquisa().abertura);
  } catch (const std::exception& e) {
    mensagem(platform::errorText(e));
  }
}

// Rebuilds the column list and the grid from the fields the statement returned, so only columns on
// show can be searched by. The earlier selection in indice is lost on each run.
void pesquisa::refazcampos() {
  indice->clear();
  const db::RecordSet& rs = consulta->recordset();
  QList<ui::GridColumn> grade;
  for (int c = 0; rs.isOpen() && c < rs.fieldCount(); ++c) {
    const QString nome = rs.fieldName(c).toUpper();
    indice->addItem(nome);
    const db::ColumnDef* def = tabela_ ? tabela_->column(nome) : nullptr;
    // A defined length from 16 to 50 sets the width at 60 twips a character: length 30 gives 1800
    // twips, an inch and a quarter. Other lengths, and fields not in the schema, pass 0.
    grade.push_back({.field = rs.fieldName(c),
                     .caption = nome,
                     .width = def && def->length > 15 && def->length <= 50 ? ui::twips(def->length * 60) : 0});
  }
  DataGrid1->setColumns(grade);
  // Starts on the second column, the one after the key, when there is one.
  indice->setCurrentIndex(indice->count() > 1 ? 1 : 0);
}

// Runs the condition search when the value box is left. An empty box does nothing, so passing
// through it keeps the rows on show.
void pesquisa::T_LostFocus(int) {
  if (!tabela_ || T[0]->text().isEmpty()) return;
  if (Combo1->currentIndex() < 0) {
    mensagem(QStringLiteral("Selecione uma condição de Escopo!"));
    return;
  }
  // indice holds upper-case field names; the definition found here supplies the type that
  // montabusca needs and the name used for sorting.
  const db::ColumnDef* campo = tabela_->column(indice->currentText());
  if (!campo) return;
  QString valor = T[0]->text();
  const Busca b = montabusca(*campo, Criterio(Combo1->currentIndex()), valor);
  // For date columns the box is refilled with valor as montabusca left it, so the user sees the
  // value the search used.
  if (campo->type == db::ColumnType::Date || campo->type == db::ColumnType::DateTime) T[0]->setText(valor);
  if (b.resultado == Busca::Mensagem) {
    mensagem(b.mensagem);
    return;
  }
  if (b.resultado == Busca::Nada) return;
  ultima_ = std::make_pair(b.condicao, campo->name);
  try {
    // The rows come sorted by the column searched.
    executa(b.condicao, campo->name);
  } catch (const db::DbError& e) {
    mensagem(QStringLiteral("Erro%1 - %2 na Condição, na linha 9").arg(e.description()).arg(e.number()));
    // Every row of the table, still within the company in hand.
    ui::resumeNext([&] { executa({}); });
  }
}

// Calls the handler directly, as pressing a button does not depend on the box having had the
// focus. The letter is searched in the column of indice under the criterion of Combo1, like typed
// text.
void pesquisa::A_Click(int Index) {
  T[0]->setText(A[Index]->text());
  T_LostFocus(0);
}

// Chooses the current row and closes; Enter in the grid comes here too through eventFilter. With
// no row selected the window still closes and codigoselecionado keeps its earlier value.
void pesquisa::DataGrid1_DblClick() {
  const int r = DataGrid1->row();
  const db::RecordSet& rs = consulta->recordset();
  // A row that cannot be read chooses nothing.
  ui::resumeNext([&] {
    if (r >= 0 && rs.isOpen() && rs.fieldCount() > 0) common::shared().codigoselecionado = db::toText(rs.valueAt(r, 0));
  });
  closeForm();
}

// Deletes the current row after two confirmations. It does nothing without a table, a selected row
// or the right to delete.
void pesquisa::excl_Click() {
  const int r = DataGrid1->row();
  if (!tabela_ || r < 0 || !direitos().podeexcluir) return;
  const QAbstractItemModel* m = DataGrid1->model();
  // The second column is shown in the question so the user can recognise the row; with a single
  // column the question ends without it.
  const QString segunda = m->columnCount() > 1 ? m->index(r, 1).data().toString() : QString();
  if (!common::confirma(QStringLiteral("Deseja Excluir Este Item?: ") + segunda)) return;
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  // A refused deletion leaves the row where it is.
  ui::resumeNext([&] {
    const QVariant chave = consulta->recordset().valueAt(r, 0);
    const PedidoPesquisa& pedido = pedidopesquisa();
    // A request may bring its own deletion; otherwise the row is deleted by its key, with the
    // company filter passed along.
    if (pedido.excluir) {
      pedido.excluir(chave);
    } else {
      excluipelachave(bnc(), *tabela_, chave, empresa_);
    }
    // Comes after the deletion, so an exception there skips both the audit event and the removal
    // from the grid.
    gravaevento(usuario().usuariologado, QStringLiteral("Excluiu : %1 em %2").arg(db::toText(chave), comando_), windowTitle(),
                QStringLiteral("False"));
    DataGrid1->forget(r);
  });
}

// Editing needs the box ticked, a change function in the request, the right to change and a known
// table. If one is missing the tick is taken back.
void pesquisa::Check1_Click() {
  const bool pode = Check1->isChecked() && pedidopesquisa().alterar && direitos().podealterar && tabela_;
  if (Check1->isChecked() && !pode) Check1->setChecked(false);
  // Every column but the key, the first.
  QStringList campos;
  // The loop tests pode as well, so when editing is not allowed the list stays empty and the grid
  // is given no editable column.
  for (size_t c = 1; pode && c < tabela_->columns.size(); ++c) campos << tabela_->columns[c].name;
  DataGrid1->setEditableBy(
      campos, [this](int row, const QString& campo, const QString& texto) { return DataGrid1_Write(row, campo, texto); });
  // Typing starts the editor; a double click chooses the row.
  if (pode) DataGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

// Checks the request and the right again at the moment of writing, not just when the box was
// ticked. The row is found by its key in column 0, and the result tells the grid whether to take
// the new text.
bool pesquisa::DataGrid1_Write(int row, const QString& campo, const QString& texto) {
  const PedidoPesquisa& pedido = pedidopesquisa();
  if (!pedido.alterar || !direitos().podealterar || !tabela_) return false;
  const QString coluna = campo.toUpper();
  try {
    const QVariant chave = consulta->recordset().valueAt(row, 0);
    pedido.alterar(chave, coluna, texto);
    gravaevento(usuario().usuariologado, QStringLiteral("Alterou : %1, %2 em %3").arg(db::toText(chave), coluna, tabela_->name),
                windowTitle(), QStringLiteral("false"));
    return true;
  } catch (const std::exception& e) {
    // The cell keeps what it showed.
    mensagem(platform::errorText(e));
    return false;
  }
}

// While the panel is open the condition search is disabled. It comes back either when the panel is
// closed or when inicie_Click starts the phrase search.
void pesquisa::avancada_Click() {
  pn->raise();
  pn->show();
  indice->setEnabled(false);
  T[0]->setEnabled(false);
  Text1->clear();
  Text1->setFocus();
}

// Looks for the phrase in several columns at once. Errors from the search are caught inside, so
// ponteiropadrao() is still reached after the wait cursor is set.
void pesquisa::inicie_Click() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  pn->hide();
  indice->setEnabled(true);
  T[0]->setEnabled(true);
  const QString nome = tabela_ ? tabela_->name.toUpper() : QString();
  QStringList campos{QStringLiteral("CLIENTE"),  QStringLiteral("CODIGO ANTIGO"),  QStringLiteral("RESPONSAVEL"),
                     QStringLiteral("ENDEREÇO"), QStringLiteral("BAIRRO"),         QStringLiteral("CGC"),
                     QStringLiteral("OBS"),      QStringLiteral("ENDEREÇO E MAIL")};
  // Posts are searched by REGIAO in the place of CODIGO ANTIGO.
  if (nome.contains(QLatin1String("CADASTRO DE POSTOS"))) campos[1] = QStringLiteral("REGIAO");
  // Also protects the use of tabela_ below: without a table nome is empty and neither test holds.
  if (nome.contains(QLatin1String("CADASTRO DE CLIENTES")) || nome.contains(QLatin1String("CADASTRO DE POSTOS"))) {
    QStringList partes;
    db::Params valores;
    for (const QString& c : campos) {
      // A column the table lacks is left out along with its value, keeping one bound value for
      // each question mark.
      if (!tabela_->column(c)) continue;
      partes << QStringLiteral("[%1] LIKE '%' || ? || '%'").arg(c);
      valores << db::escapeLike(Text1->text());
    }
    try {
      // The parentheses hold the OR terms together as a single condition next to the AND terms of
      // executa. The last argument leaves the company filter out of this search.
      if (!partes.isEmpty()) executa({u'(' + partes.join(QStringLiteral(" OR ")) + u')', valores}, {}, false);
    } catch (const std::exception& e) {
      mensagem(platform::errorText(e));
    }
  }
  ponteiropadrao();
}

// Puts the chooser back to its start: numbers cleared, boxes unticked, and one box shown per table
// column. Columns past the 64th are not offered.
void pesquisa::reiniciaescolha() {
  contador_ = 0;
  numeros_.fill(0);
  const int n = tabela_ ? std::min(int(tabela_->columns.size()), 64) : 0;
  for (int i = 0; i < 64; ++i) {
    QCheckBox* caixa = Check2[i];
    // Keeps setChecked from sending signals while the boxes are being reset; the block ends with
    // each turn of the loop.
    const QSignalBlocker bloqueio(caixa);
    caixa->setChecked(false);
    caixa->setEnabled(true);
    caixa->setVisible(i < n);
    if (i < n) caixa->setText(legendaescolha(tabela_->columns[size_t(i)].name, 0));
  }
  if (n == 0) return;
  // The key always comes first.
  Check2[0]->setChecked(true);
  // Called directly so that the key surely gets number 1. If ticking the box has already run the
  // handler, the number is set and this call returns at once.
  Check2_Click(0);
  // Disabled so the user cannot change the key's place, since the rest of the form reads the key
  // from column 0.
  Check2[0]->setEnabled(false);
}

void pesquisa::CommandXPFree1_Click() {
  reiniciaescolha();
  vbActiveContainer1->raise();
  vbActiveContainer1->show();
}

// Numbers the boxes in the order they are ticked. After the key, ticking box 4 and then box 2
// gives them 2 and 3. A number once given stays until reiniciaescolha, so ticking the same box
// again changes nothing.
void pesquisa::Check2_Click(int Index) {
  if (!tabela_ || Index >= int(tabela_->columns.size()) || !Check2[Index]->isChecked() || numeros_[Index] > 0) return;
  numeros_[Index] = ++contador_;
  Check2[Index]->setText(legendaescolha(tabela_->columns[size_t(Index)].name, contador_));
}

void pesquisa::CommandXPFree3_Click() { reiniciaescolha(); }

void pesquisa::CommandXPFree2_Click() {
  if (!tabela_) return;
  QStringList escolhidas;
  // Walks the numbers, not the boxes, to get the columns in the order chosen: key, box 4, box 2 in
  // the example of Check2_Click. Numbers nobody holds are passed over.
  for (int numero = 1; numero <= 64; ++numero) {
    const int i = int(numeros_.indexOf(numero));
    if (i >= 0) escolhidas << tabela_->columns[size_t(i)].name;
  }
  if (escolhidas.isEmpty()) return;
  // The old order is deleted before the new one is written, and the write is not tried if that
  // fails. A failure only brings a message; the new columns still apply to this window.
  if (!apagaordem(chamador_) || !gravaordem(chamador_, escolhidas))
    mensagem(QStringLiteral("Não foi possível gravar a sequência em %1").arg(arquivoordem(chamador_)));
  lista_ = escolhidas;
  abre();
  vbActiveContainer1->hide();
}

void pesquisa::CommandXPFree5_Click() {
  if (!apagaordem(chamador_)) mensagem(QStringLiteral("Não foi possível apagar %1").arg(arquivoordem(chamador_)));
  // An empty list means every column, so the grid shows the full table even if the saved order
  // could not be deleted.
  lista_.clear();
  abre();
  vbActiveContainer1->hide();
}

void pesquisa::CommandXPFree4_Click() { vbActiveContainer1->hide(); }

// Handles the right click and Enter for the grid. Returning true keeps the grid from acting on the
// same event; anything else goes on to the base class.
bool pesquisa::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DataGrid1->viewport() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    const auto* m = static_cast<QMouseEvent*>(event);
    const int r = DataGrid1->rowAt(m->position().toPoint().y());
    // The row under the pointer becomes current before the menu opens, because excl_Click acts on
    // the current row.
    if (r >= 0) DataGrid1->setRow(r);
    if (ui::dialogs().popupMenu({QStringLiteral("Excluir")}, m->globalPosition().toPoint()) == 0) excl_Click();
    return true;
  }
  // While a cell is edited its editor has the keys: Enter here chooses.
  if (watched == DataGrid1 && event->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
      DataGrid1_DblClick();
      return true;
    }
  }
  return ui::FormBase::eventFilter(watched, event);
}

}  // namespace security
