// The client register's note viewer on the tab "Notas": the header, taxes
// and items of the note whose node was clicked, on the goods-note sub-tab
// (series U, NF-e) or the service-note one (series A, NFS-e), and the
// reprint of an authorised NF-e.
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/company_loader.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/number_box.h"
#include "registers/cadastro/cadastro.h"
#include "registers/history_record.h"
#include "registers/note_view_record.h"

namespace registers {
namespace {

// A column of the note shown on both sub-tabs: its caption and the index
// of its control on the service-note and on the goods-note sub-tab.
struct Campo {
  // coluna is read back with fromLatin1, so it must stay plain ASCII, while legenda goes through
  // fromUtf8 and may carry accents.
  const char* coluna;
  const char* legenda;
  // Label12, Label13 and M are single arrays spanning both sub-tabs, so within each table no index
  // may occur twice, in either column. The header uses 0 to 7 for services and 8 to 15 for goods.
  int servico, produto;
};

// The header's columns, shown in Label13 beside their captions Label12.
constexpr Campo kCabecalho[] = {{"CODIGO PEDIDO", "Pedido:", 0, 8},
                                {"DATA EMISSAO", "Emissão:", 1, 9},
                                {"VENDEDOR", "Vendedor", 2, 10},
                                {"CPOF", "Nat Oper:", 3, 11},
                                {"NOME TRANSPORTADORA", "Transport:", 4, 12},
                                {"DATA SAIDA", "Data Saida", 5, 13},
                                {"VALOR TOTAL DA NOTA", "Valor Total", 6, 14},
                                {"CANCELADA", "Cancelada:", 7, 15}};

// The tax columns, in the order the boxes M are filled.
constexpr Campo kImpostos[] = {{"BASE CALCULO ICMS", "Base Calculo ICMS", 1, 24},
                               {"VALOR ICMS", "Valor ICMS", 0, 23},
                               {"BASE CALCULO ICMS SUBST", "Base Calc ICMS Subst", 4, 21},
                               {"VALOR DO ICMS SUBST", "Valor ICMS Subst", 3, 22},
                               {"VALOR DO FRETE", "Valor Frete", 11, 17},
                               {"VALOR DO SEGURO", "Valor do Seguro", 12, 16},
                               {"VALOR TOTAL DOS PRODUTOS", "Valor Total dos Produtos", 5, 20},
                               {"VALOR TOTAL DOS SERVICOS", "Valor dos Servicos", 10, 18},
                               {"OUTRAS DESP ACESSORIAS", "Outras Desp Acessórias", 13, 15},
                               {"VALOR TOTAL IPI", "Valor Total IPI", 14, 8},
                               {"PIS", "PIS", 26, 7},
                               {"COFINS", "Cofins", 27, 6},
                               {"CSLL", "CSLL", 28, 2},
                               {"VALOR DO ISS", "Valor Do ISS", 9, 19}};

}  // namespace

// Builds both sub-tabs from the same two tables, page 0 for goods notes and page 1 for service
// notes. limpanota and mostranota later reach the controls through the same table indexes, so a
// row added to a table is built, cleared and filled without further code.
void cadastro::montanotas() {
  ui::FormBuilder b(*this);
  for (int aba = 0; aba < 2; ++aba) {
    const bool servico = aba == 1;
    QWidget* p = SSTab4->widget(aba);
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(4, 4, 4, 4);
    auto* g = new QGridLayout;
    // Four caption and value pairs to a row: k = 5 lands on row 1, with its caption in column 2
    // and its value in column 3.
    for (int k = 0; k < 8; ++k) {
      const int i = servico ? kCabecalho[k].servico : kCabecalho[k].produto;
      QLabel* legenda = b.add(Label12, i, p);
      legenda->setText(QString::fromUtf8(kCabecalho[k].legenda));
      QLabel* valor = b.add(Label13, i, p);
      valor->setMinimumWidth(70);
      g->addWidget(legenda, k / 4, (k % 4) * 2);
      g->addWidget(valor, k / 4, (k % 4) * 2 + 1);
    }
    v->addLayout(g);
    // The taxes, five to a row, each caption over its box.
    QGroupBox* fechamento = quadro(QStringLiteral("Fechamento"), p);
    QGroupBox* calculo = quadro(QStringLiteral("Calculo do Imposto"), fechamento);
    fechamento->layout()->addWidget(calculo);
    auto* gi = new QGridLayout;
    // The cast is unchecked and relies on quadro giving its box a QVBoxLayout; addLayout is not
    // available on the QLayout base.
    static_cast<QVBoxLayout*>(calculo->layout())->addLayout(gi);
    // Each group of five takes two grid rows, captions then boxes: k = 7 puts its caption at row
    // 2, column 2 and its box at row 3, column 2.
    for (int k = 0; k < int(std::size(kImpostos)); ++k) {
      const Campo& imp = kImpostos[k];
      QLineEdit* caixa = b.add(M, servico ? imp.servico : imp.produto, calculo);
      caixa->setReadOnly(true);
      caixa->setAlignment(Qt::AlignRight);
      ui::setNumberBox(*caixa, ui::NumberBox::Amount);
      const bool cofins = imp.servico == 27;
      auto* legenda = new QLabel(cofins && servico ? QStringLiteral("COFINSS") : QString::fromUtf8(imp.legenda), calculo);
      legenda->setWordWrap(true);
      gi->addWidget(legenda, (k / 5) * 2, k % 5, Qt::AlignBottom);
      gi->addWidget(caixa, (k / 5) * 2 + 1, k % 5);
    }
    v->addWidget(fechamento);
    auto* itens = new QHBoxLayout;
    for (int k = 0; k < 2; ++k) {
      QGroupBox* q = quadro(QStringLiteral("Itens"), p);
      // The goods page gets DbGrid8 and DbGrid9, the service page DbGrid10 and DbGrid11. On either
      // page the first grid shows data3 and the second data5.
      ui::DataGrid* d = grade(b, QStringLiteral("DbGrid%1").arg((servico ? 10 : 8) + k), q);
      q->layout()->addWidget(d);
      itens->addWidget(q);
      (servico ? (k ? DbGrid11 : DbGrid10) : (k ? DbGrid9 : DbGrid8)) = d;
    }
    // The stretch of 1 gives the item grids the spare height, so the header and taxes keep their
    // natural size.
    v->addLayout(itens, 1);
  }
}

// Reports a failed step without rethrowing, so the caller carries on. A NumberedError supplies its
// own number and description; any other exception is shown as number 5 with its what() text. linha
// is a fixed marker chosen by the caller for the step (10, 50, 70 or 80), not a source line.
void cadastro::errodoclique(const std::exception& e, int linha) {
  const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
  ui::dialogs().msgBox(QStringLiteral("Erro:%1 - %2 Na linha:%3")
                           .arg(n ? n->number() : 5)
                           .arg(n ? n->description() : QString::fromUtf8(e.what()))
                           .arg(linha),
                       ui::vbExclamation, common::shared().titulomsg);
}

// Resets both sub-tabs, not just the visible one, since the next note may be of the other kind.
void cadastro::limpanota() {
  for (int aba = 0; aba < 2; ++aba) {
    const bool servico = aba == 1;
    for (const Campo& c : kCabecalho) Label13[servico ? c.servico : c.produto]->clear();
    // Indexes 7 and 15 are the cancelled flag on the two pages. This must follow the loop above,
    // which blanks them too.
    Label13[servico ? 7 : 15]->setText(QStringLiteral("Não"));
    for (const Campo& i : kImpostos) M[servico ? i.servico : i.produto]->setText(QStringLiteral("0"));
  }
  try {
    // If emptying the item sources fails, the error is shown and the grids below are still bound
    // to whatever the two sources hold.
    semitens(*data3, *data5);
  } catch (const std::exception& e) {
    errodoclique(e, 10);
  }
  // The two pages share data3 and data5, so a goods grid and its service counterpart are bound to
  // the same record set.
  for (ui::DataGrid* g : {DbGrid8, DbGrid10}) g->setDataSource(data3->recordset());
  for (ui::DataGrid* g : {DbGrid9, DbGrid11}) g->setDataSource(data5->recordset());
}

// Shows the note behind a tree node: chave decides the kind of note and texto, the node's caption,
// yields its number. The order is kind, header lookup, tab switch, then header, taxes and items.
// It does not blank the boxes itself; that is limpanota's work.
void cadastro::mostranota(const QString& chave, const QString& texto) {
  const TipoNo tipo = tipodono(chave);
  const bool servico = tipo == TipoNo::NotaA || tipo == TipoNo::Nfse || chave == QLatin1String("G");
  // The note's company only for its own statements: the company in hand's
  // filter stays as it is.
  const db::SqlCondition filtro = filtrodono(chave, common::empresa().numeroempresas);
  TipoNota nota_;
  // For most kinds the caption is itself the number; an NFS-e caption needs numeronfsedotexto to
  // extract it.
  QString numero = texto;
  if (servico) {
    nota_ = tipo == TipoNo::Nfse ? TipoNota::Nfse : TipoNota::SerieA;
    if (nota_ == TipoNota::Nfse) numero = numeronfsedotexto(texto);
    SSTab4->setCurrentIndex(1);
    SSTab4->setTabText(1, nota_ == TipoNota::Nfse ? QStringLiteral("Nota Fiscal Eletronica Serviços  ") + numero
                                                  : QStringLiteral("Nota Fiscal Serie A"));
  } else {
    nota_ = tipo == TipoNo::NFe ? TipoNota::NFe : TipoNota::SerieU;
    SSTab4->setCurrentIndex(0);
    SSTab4->setTabText(
        0, nota_ == TipoNota::NFe ? QStringLiteral("Nota Fiscal Eletronica Produtos") : QStringLiteral("Nota Fiscal Serie U"));
  }
  // Stays false both when the lookup throws and when it finds no row, so either case ends at the
  // return after the tab switch.
  bool achou = false;
  try {
    apontanota(*nota, nota_, t[0]->text(), numero, filtro);
    achou = nota->recordset().count() > 0;
  } catch (const std::exception& e) {
    errodoclique(e, 50);
  }
  // A service note brings up the outer tab only if abamostrada allows it, whereas a goods note
  // switches to it unconditionally.
  if (servico) {
    if (abamostrada(2) && SSTab1->currentIndex() != 2) SSTab1->setCurrentIndex(2);
  } else {
    if (SSTab1->currentIndex() != 2) SSTab1->setCurrentIndex(2);
    SSTab4->setCurrentIndex(0);
  }
  // Leaves with the right tab in front but no field written, no items loaded and no reprint menu.
  if (!achou) return;

  db::RecordSet& rs = nota->recordset();
  rs.moveFirst();
  try {
    // An exception part of the way through keeps the fields already written and skips the rest,
    // taxes included; the items are still attempted.
    for (const Campo& c : kCabecalho) {
      const QVariant v = rs.value(QString::fromLatin1(c.coluna));
      const int i = servico ? c.servico : c.produto;
      // A null cancelled flag reads as "Não". Testing both indexes is enough for either page,
      // because header indexes 0 to 7 occur only on the service page and 8 to 15 only on the goods
      // page.
      if (i == 7 || i == 15)
        Label13[i]->setText(!db::isNull(v) && db::toFlag(v) ? QStringLiteral("Sim") : QStringLiteral("Não"));
      else
        Label13[i]->setText(textodovalor(v));
    }
    for (const Campo& imp : kImpostos) {
      const QVariant v = rs.value(QString::fromLatin1(imp.coluna));
      M[servico ? imp.servico : imp.produto]->setText(db::isNull(v) ? QStringLiteral("0") : textodovalor(v));
    }
  } catch (const std::exception& e) {
    errodoclique(e, 70);
  }
  // The series-A root shows no items of its own.
  if (chave != QLatin1String("G")) {
    try {
      // An NFS-e looks up its items by notadotexto, not by the number used for the header. The
      // grids below are rebound even if this fails.
      apontaitens(*data3, *data5, nota_, nota_ == TipoNota::Nfse ? notadotexto(texto) : texto, filtro);
    } catch (const std::exception& e) {
      errodoclique(e, 80);
    }
    (servico ? DbGrid10 : DbGrid8)->setDataSource(data3->recordset());
    (servico ? DbGrid11 : DbGrid9)->setDataSource(data5->recordset());
  }
  if (nota_ == TipoNota::NFe) {
    // vernot_Click takes the number to print from this shared field, so it must be set before the
    // menu opens.
    common::shared().codigoselecionado = texto;
    vernot->setVisible(true);
    mostrapopup(VNOT);
  }
}

// Reprints the NF-e that mostranota left in the nota record set; the number itself comes from the
// shared selection.
void cadastro::vernot_Click() {
  db::RecordSet& rs = nota->recordset();
  // The open and position tests come first because the autorizacao field can only be read from a
  // current row.
  if (!rs.isOpen() || rs.eof() || rs.bof() || db::isNull(rs.value(QStringLiteral("autorizacao")))) {
    common::exibemensagem(QStringLiteral("Esta nota Não esta com autorização por isso não pode ser impressa!!"));
    return;
  }
  const QString numero = common::shared().codigoselecionado;
  const common::IssuingCompany& empresa = common::empresa();
  try {
    // The print tables stay this station's from the staging to the end of the print.
    db::StagingLock trava(*db::connections().database());
    // A false result ends the reprint without a message; leaving the block releases the lock.
    if (!preparanfe(numero, empresa.numeroempresas, empresa.cnpjempresa)) return;
    // With a single company the data in hand is kept; with several, the issuing one is loaded
    // again by its cnpjempresa before printing.
    if (empresa.numeroempresas > 1) core::carregaempresa(empresa.cnpjempresa);
    common::ReportRequest& r = common::relatorio();
    r.titulorelatorio = QStringLiteral("Nota Fiscal Eletronica ");
    r.nomerelatorio = QStringLiteral("danfe");
    // textLiteral turns the number into a literal of the report's formula language, so it is
    // compared as text. Both formulas also demand a true status.
    r.formulaselecao = QStringLiteral("{NOTAS FISCAIS.NUMERO NOTA} = ") + report::textLiteral(numero) +
                       QStringLiteral(" and {NOTAS FISCAIS.status} = True");
    r.formulaselecao2 = QStringLiteral("{MOVIMENTOS_VENDAS.NUMERO NOTA} = ") + report::textLiteral(numero) +
                        QStringLiteral(" and {MOVIMENTOS_VENDAS.status} = True");
    core::imprimerelatorio();
  } catch (const db::DbError& e) {
    // Only database errors are handled here; others reach the caller. The lock has already been
    // released when this message appears, as unwinding destroys it before the handler runs.
    common::exibemensagem(QStringLiteral("Não foi possível preparar a nota: ") + e.description());
  }
}

}  // namespace registers
