/*
 * Two grids sit side by side, services on the left from data1 and the lines of the post in posto_
 * on the right from dados2. Typing in Text2 reopens only the services; a double click on a service
 * adds it to the post and reopens the lines. carregaposto must have set posto_ before that,
 * because it is the post a new line is stored under, and Form_Load does so. The list calls and the
 * double clicks catch db::DbError and show its text, so a failed query leaves the form open.
 */
#include "registers/lista1.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/error.h"
#include "platform/ui/form_builder.h"
#include "registers/list_row_record.h"
#include "registers/post_price_list_record.h"
#include "registers/price_list_record.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace registers {
namespace {

void mostrafalha(const platform::NumberedError& erro) { common::exibemensagem(erro.description()); }

}  // namespace

lista1::lista1() : ui::FormBase(QStringLiteral("lista1")) {
  setWindowTitle(QStringLiteral("Lista de Preço do Cliente"));
  resize(900, 540);
  data1 = new db::DataControl(this);
  data1->setObjectName(QStringLiteral("data1"));
  dados2 = new db::DataControl(this);
  dados2->setObjectName(QStringLiteral("dados2"));

  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("Opções"));
  sair = opc->addAction(QStringLiteral("Fechar"));
  sair->setObjectName(QStringLiteral("sair"));
  sair->setShortcut(QKeySequence(Qt::Key_F12));
  QMenu* hp = barra->addMenu(QStringLiteral("?"));
  conteudo = hp->addAction(QStringLiteral("Conteudo"));
  conteudo->setObjectName(QStringLiteral("conteudo"));
  conteudo->setShortcut(QKeySequence(Qt::Key_F1));
  sobre = hp->addAction(QStringLiteral("Sobre o Tarvendo 10.0"));
  sobre->setObjectName(QStringLiteral("sobre"));
  sobre->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* v = new QHBoxLayout(gr);

  auto* selecione = b.add<QGroupBox>(QStringLiteral("Frame1"), gr);
  selecione->setTitle(QStringLiteral("Selecione os Produtos"));
  auto* s = new QVBoxLayout(selecione);
  auto* digite = new QHBoxLayout;
  auto* rotulo = b.add<QLabel>(QStringLiteral("Label1"), selecione);
  rotulo->setText(QStringLiteral("Digite:"));
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), selecione);
  digite->addWidget(rotulo);
  digite->addWidget(Text2, 1);
  s->addLayout(digite);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), selecione);
  DataGrid1->setDataSource(data1);
  s->addWidget(DataGrid1, 1);
  v->addWidget(selecione, 2);

  auto* selecionados = b.add<QGroupBox>(QStringLiteral("Frame2"), gr);
  selecionados->setTitle(QStringLiteral("Produtos Selecionados"));
  DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), selecionados);
  DataGrid2->setDataSource(dados2);
  // Only the six prices are typed into, under the right to save.
  DataGrid2->setEditable(
      precosdoposto(),
      [](const QString&, const QString& texto) -> std::optional<QVariant> {
        // The right is read at each edit, not when the grid is built. Returning nullopt after the
        // message hands the grid no value to store.
        if (!security::direitos().podegravar) {
          common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
          return std::nullopt;
        }
        // An empty result here means the typed text could not be taken as a price, which is kept
        // apart from any real amount, zero included.
        const std::optional<db::Money> preco = precodigitado(texto);
        if (!preco) {
          common::exibemensagem(QStringLiteral("Valor Inválido!"));
          return std::nullopt;
        }
        return QVariant::fromValue(*preco);
      },
      [](const QString& falha) { common::exibemensagem(falha); });
  (new QVBoxLayout(selecionados))->addWidget(DataGrid2);
  v->addWidget(selecionados, 3);

  b.onChange(Text2, &lista1::Text2_Change);
  b.onDblClick(DataGrid1, &lista1::DataGrid1_DblClick);
  b.onDblClick(DataGrid2, &lista1::DataGrid2_DblClick);
  b.onClick(sair, &lista1::sair_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
}

void lista1::Form_Load() {
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  common::shared().ajudaexibida = false;
  // The post's lines are opened before the services and have their own catch, so a failure there
  // still lets the services be listed.
  carregaposto(common::shared().codigoselecionado);
  try {
    listaservicosposto(*data1);
  } catch (const db::DbError& erro) {
    mostrafalha(erro);
  }
}

void lista1::Form_Activate() { security::frameActivate(*this, gr); }

// The main window's toolbar, hidden while the list is active, comes back.
void lista1::Form_Unload(int&) { common::barraprincipal(true); }

// posto_ changes before the query runs, so posto() and later additions name the new post even when
// its lines could not be read.
void lista1::carregaposto(const QString& codigo) {
  posto_ = codigo;
  try {
    listaposto(*dados2, posto_);
  } catch (const db::DbError& erro) {
    mostrafalha(erro);
  }
}

void lista1::Text2_Change() {
  try {
    listaservicosposto(*data1, Text2->text());
  } catch (const db::DbError& erro) {
    mostrafalha(erro);
  }
}

void lista1::DataGrid1_DblClick() {
  // Without a current row there is nothing to add. Otherwise the recordset now stands on the
  // clicked row, which the read of column 0 below depends on.
  if (!DataGrid1->moveToCurrentRow()) return;
  const QString servico = DataGrid1->recordset()->value(0).toString();
  try {
    // The save right is passed in and judged by the call, so the outcomes are told apart here only
    // to choose the message and the reload.
    switch (acrescentaservicoposto(common::bnc(), common::bnc5(), posto_, servico, security::direitos())) {
      case ResultadoPosto::SemDireito:
        common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
        return;
      case ResultadoPosto::JaCadastrado:
        common::exibemensagem(QStringLiteral("Já Cadastrado"));
        // The service code goes along with the post here, unlike after an addition, because the
        // line in question is already in the list.
        listaposto(*dados2, posto_, servico);
        return;
      case ResultadoPosto::SemServico:
        // Nothing was added, so the lines are left as they are and no message appears.
        return;
      case ResultadoPosto::Acrescentado:
        listaposto(*dados2, posto_);
        return;
    }
  } catch (const db::DbError& erro) {
    mostrafalha(erro);
  }
}

void lista1::DataGrid2_DblClick() {
  if (!DataGrid2->moveToCurrentRow()) return;
  // The right to delete is checked before the question, so a user without it is never asked to
  // confirm.
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  try {
    // The deletion works on the recordset's current row, so moveToCurrentRow above has to come
    // first.
    if (common::confirma(QStringLiteral("Deseja Excluir?"))) excluilinhadalista(dados2->recordset());
    // This runs after a "no" as well, so the lines are reread whatever the answer.
    dados2->refresh();
  } catch (const db::DbError& erro) {
    mostrafalha(erro);
  }
}

void lista1::sair_Click() { closeForm(); }

}  // namespace registers
