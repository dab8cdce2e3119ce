/*
 * Charts the quantities moved in a period, grouped by salesman, region or product. ver_Click
 * checks the period and the kind of movement, then branches on the grouping: the salesman's code
 * is asked in an input box, the region comes from the combo, and the product view needs neither.
 * Each branch first fills the grafico data control through buscavendas and then calls desenha with
 * the criteria. Exceptions thrown in the branches end in falhou.
 */
#include "charts/grafvendas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "charts/chart_rows_record.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/data_grid.h"
#include "sales/vendedor_record.h"

namespace charts {
namespace {

const FeitioJanela kFeitio{.nome = "grafvendas",
                           .legenda = "Grafico de Vendas P1",
                           .membro = Membro::grafvendasVendedor,
                           .quadro = "Inicial --------------- Final",
                           .legendaatua = false,
                           .nomegrafico = "graph1"};

void aviso(const char* texto) { common::exibemensagem(QString::fromUtf8(texto)); }

// The number a text begins with is zero: empty, zeros, or no digit first.
bool comecaporzero(const QString& texto) {
  // "12A" gives 12 and "007" gives 7, so neither counts as zero; "000", "A12" and an empty text
  // do. So does a run of digits too long for a qlonglong, since toLongLong returns 0 on overflow.
  int i = 0;
  while (i < texto.size() && texto[i].isDigit()) ++i;
  return i == 0 || texto.left(i).toLongLong() == 0;
}

}  // namespace

grafvendas::grafvendas() : JanelaGrafico(kFeitio) {
  ui::FormBuilder& b = builder();
  Panel3D6 = b.add<QGroupBox>(QStringLiteral("Panel3D6"), gr);
  // The region list opens below the three options, so that showing it
  // takes nothing from their captions or from the row beside them.
  auto* agrupa = new QGridLayout(Panel3D6);
  const char* const grupos[] = {"Por Vendedor", "Por Região", "Vendas"};
  for (int i = 0; i < 3; ++i) agrupa->addWidget(b.add(opg, i, Panel3D6), 0, i);
  for (int i = 0; i < 3; ++i) opg[i]->setText(QString::fromUtf8(grupos[i]));
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), Panel3D6);
  agrupa->addWidget(Combo1, 1, 0, 1, 3);
  Combo1->hide();
  opg[0]->setChecked(true);
  Panel3D4 = b.add<QGroupBox>(QStringLiteral("Panel3D4"), gr);
  auto* movimentos = new QHBoxLayout(Panel3D4);
  const char* const tipos[] = {"Vendas", "Trocas", "Consignação", "Todos"};
  for (int i = 0; i < 4; ++i) movimentos->addWidget(b.add(CK, i, Panel3D4));
  for (int i = 0; i < 4; ++i) CK[i]->setText(QString::fromUtf8(tipos[i]));
  CK[0]->setChecked(true);
  b.buttons(nullptr, gr, {{ver, QStringLiteral("ver"), QStringLiteral("Processar"), &grafvendas::ver_Click}});
  acima->addWidget(Panel3D6);
  acima->addWidget(Panel3D4);
  acima->addWidget(ver);
  acima->addStretch(1);
  // Connected after opg[0] is ticked, so that building the window does not run the handler.
  b.onClick(opg, &grafvendas::opg_Click);
}

void grafvendas::preparadados() {
  Combo1->clear();
  // The blank first entry means that no region is chosen at the start, and ver_Click refuses to
  // draw by region until one is. The clear before it keeps a second run from doubling the list.
  Combo1->addItem(QString());
  Combo1->addItems(regioes(db::connections().get(common::chave::BNC5)));
  table1->setDataSource(grafico);
  grafico->setConnectionKey(common::chave::BNC);
  grafico->setRecordSource(QStringLiteral("SELECT * FROM [MOVIMENTO ESTOQUE] WHERE [CODIGO DO PRODUTO] = ?"), {QString()});
  grafico->refresh();
}

// A click on another option arrives with an Index other than 1 and so hides the list; its chosen
// region is kept for the next time it shows.
void grafvendas::opg_Click(int Index) { Combo1->setVisible(Index == 1 && opg[1]->isChecked()); }

QString grafvendas::pedevendedor() {
  for (;;) {
    const QString digitado = ui::dialogs().inputBox(
        QStringLiteral("Entre o Código do Vendedor") + QLatin1Char('\r') + QStringLiteral("Deixe em Branco Para Cancelar"),
        common::shared().titulomsg);
    const QString codigo = sales::codigovendedor(digitado);
    // The code is tested as codigovendedor returns it, not as typed. The empty text returned below
    // is what ver_Click takes as a cancel.
    if (comecaporzero(codigo)) {
      aviso("Operação Cancelada!");
      return {};
    }
    // An unknown code shows the message and asks again; the loop ends only with a code that
    // levendedor finds or with the cancel above.
    if (sales::levendedor(db::connections().get(common::chave::BNC), codigo)) return codigo;
    aviso("Vendedor não Cadastrado, Operação Cancelada!");
  }
}

void grafvendas::ver_Click() {
  if (!periodo()) return;
  const ui::WaitCursor espera;
  // Stays at -1 when no option is ticked, which would otherwise index letras out of range.
  int movimento = -1;
  for (int i = 0; i < 4; ++i)
    if (CK[i]->isChecked()) movimento = i;
  if (movimento < 0) return aviso("Marque uma opção no Quadro abaixo!");
  const char* const letras[] = {"V", "T", "C", ""};
  const QString letra = QString::fromLatin1(letras[movimento]);
  const std::optional<Periodo> p = leperiodo(t[0]->text(), t[1]->text());
  if (!p) return falhou();
  CriteriosDesenho c;
  c.de = t[0]->text();
  c.ate = t[1]->text();
  c.movimento = movimento;
  try {
    if (opg[0]->isChecked()) {
      // The procedures copy the salesmen for the stations: held until drawn.
      std::optional<db::StagingLock> trava;
      db::holdStaging(trava);
      common::executaprocedure(common::chave::BNC5, QStringLiteral("EXCLUI_VENDEDOR"));
      common::executaprocedure(common::chave::BNC, QStringLiteral("ANEXAR_VENDEDOR"));
      const QString vendedor = pedevendedor();
      // A cancel leaves the block, which releases the lock, and returns before buscavendas, so
      // grafico keeps the rows it had.
      if (vendedor.isEmpty()) return;
      buscavendas(*grafico, Agrupamento::Vendedor, *p, letra, vendedor);
      // Each grouping draws under its own Membro, although the window itself was built as
      // grafvendasVendedor.
      desenha(Membro::grafvendasVendedor, c);
    } else if (opg[1]->isChecked()) {
      if (Combo1->currentText().isEmpty()) {
        aviso("Selecione uma Regiao por Favor!");
        Combo1->setFocus();
        return;
      }
      buscavendas(*grafico, Agrupamento::Regiao, *p, letra, Combo1->currentText());
      desenha(Membro::grafvendasRegiao, c);
    } else {
      buscavendas(*grafico, Agrupamento::Produto, *p, letra, {});
      desenha(Membro::grafvendasVendas, c);
    }
  } catch (const std::exception&) {
    falhou();
  }
}

}  // namespace charts
