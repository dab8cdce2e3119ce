// The company's effective Simples Nacional rates of IBS and CBS on the
// settings' notes tab: one period a row, for the company in hand.

#include <QGroupBox>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "company/multas/multas.h"
#include "company/tax_reform_record.h"
#include "platform/ui/form_builder.h"

namespace company {

// Builds a period grid whose first two columns are dates and whose remaining columns are rates.
// The taxa argument is a sample rate used only to measure the width, so it should be as wide as
// the longest rate shown.
QTableWidget* multas::gradedeperiodos(ui::FormBuilder& b, const QString& nome, QWidget* pai, const QStringList& cabecalhos,
                                      const QString& taxa, int altura) {
  auto* g = b.add<QTableWidget>(nome, pai);
  g->setColumnCount(int(cabecalhos.size()));
  g->setHorizontalHeaderLabels(cabecalhos);
  g->verticalHeader()->setVisible(false);
  g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
  // Each column shows a whole date or rate and its heading.
  int largura = 2 * g->frameWidth() + 4;
  for (int j = 0; j < cabecalhos.size(); ++j) {
    const QString exemplo = j < 2 ? QStringLiteral("00/00/0000") : taxa;
    // The wider of sample and heading wins, each measured in its own font, plus 24 pixels. A short
    // heading such as "IBS %" therefore does not squeeze a rate like 99,9999.
    const int w =
        std::max(g->fontMetrics().horizontalAdvance(exemplo), g->horizontalHeader()->fontMetrics().horizontalAdvance(cabecalhos[j])) +
        24;
    g->setColumnWidth(j, w);
    largura += w;
  }
  // The user cannot drag fixed columns, so the minimum width, the sum of all columns plus the
  // frame, keeps matching them.
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->setMinimumWidth(largura);
  g->setFixedHeight(altura);
  return g;
}

// Only creates the box and its empty grid and returns the box for the caller to place;
// carregasimples fills the rows later.
QGroupBox* multas::montasimples(ui::FormBuilder& b, QWidget* aba) {
  auto* quadro = b.add<QGroupBox>(QStringLiteral("FrameSimples"), aba);
  quadro->setTitle(QStringLiteral("Alíquotas efetivas do Simples"));
  auto* grade = new QVBoxLayout(quadro);
  GradeSimples = gradedeperiodos(b, QStringLiteral("GradeSimples"), quadro,
                                 {QStringLiteral("Início"), QStringLiteral("Fim"), QStringLiteral("IBS %"), QStringLiteral("CBS %")},
                                 QStringLiteral("99,9999"), 68);
  grade->addWidget(GradeSimples);
  return quadro;
}

void multas::carregasimples() {
  const std::vector<PeriodoSimples> periodos = lesimples(common::bancsenha(), common::empresa().cnpjempresa);
  // One row more than the stored periods: three periods give four rows, the last blank for a new
  // one. After a save the reload adds a fresh blank row.
  GradeSimples->setRowCount(int(periodos.size()) + 1);
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  // Writes four decimals with the Brazilian comma, so 4.5 shows as 4,5000, and a missing rate as
  // an empty cell. periodosdagrade parses with the same locale, so an unedited cell reads back.
  const auto numero = [&br](const std::optional<double>& v) { return v ? br.toString(*v, 'f', 4) : QString(); };
  for (int i = 0; i < GradeSimples->rowCount(); ++i)
    for (int j = 0; j < 4; ++j) GradeSimples->setItem(i, j, new QTableWidgetItem);
  // The calls below use item() without a null check, which holds because the loop above has just
  // put a new, empty item in every cell.
  for (std::size_t i = 0; i < periodos.size(); ++i) {
    const PeriodoSimples& p = periodos[i];
    const int l = int(i);
    GradeSimples->item(l, 0)->setText(p.inicio.toString(QStringLiteral("dd/MM/yyyy")));
    GradeSimples->item(l, 1)->setText(p.fim ? p.fim->toString(QStringLiteral("dd/MM/yyyy")) : QString());
    GradeSimples->item(l, 2)->setText(numero(p.pibs));
    GradeSimples->item(l, 3)->setText(numero(p.pcbs));
  }
}

// Turns the grid into periods, or returns nothing after telling the user about the first bad row.
// An entirely blank grid gives an empty list, which is a valid result and not a failure.
std::optional<std::vector<multas::LinhaDePeriodo>> multas::periodosdagrade(QTableWidget& g, int taxas, const QString& titulo) {
  std::vector<LinhaDePeriodo> periodos;
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  for (int i = 0; i < g.rowCount(); ++i) {
    QStringList c;
    for (int j = 0; j < 2 + taxas; ++j) c << (g.item(i, j) ? g.item(i, j)->text().trimmed() : QString());
    // Blank rows, such as the spare last one, are skipped wherever they stand.
    if (c.join(QString()).isEmpty()) continue;
    // The grid row is kept because skipped rows shift the positions: with rows 0 and 2 filled and
    // row 1 blank, the second period has index 1 but linha 2.
    LinhaDePeriodo p{i, QDate::fromString(c[0], QStringLiteral("dd/MM/yyyy")), std::nullopt, {}};
    bool certo = p.inicio.isValid();
    if (!c[1].isEmpty()) {
      p.fim = QDate::fromString(c[1], QStringLiteral("dd/MM/yyyy"));
      // The end may equal the start, so a one-day period passes. An empty end leaves fim unset,
      // for a period still open.
      certo = certo && p.fim->isValid() && *p.fim >= p.inicio;
    }
    for (int j = 0; j < taxas; ++j) {
      std::optional<double> taxa;
      // An empty rate stays unset, which is not the same as a typed zero. Either way one entry is
      // added per rate column, so taxas has the requested length.
      if (!c[j + 2].isEmpty()) {
        bool ok = false;
        taxa = br.toDouble(c[j + 2], &ok);
        certo = certo && ok;
      }
      p.taxas.push_back(taxa);
    }
    if (!certo) {
      common::exibemensagem(QStringLiteral("%1: a linha %2 não é um período válido (datas dd/mm/aaaa, fim depois do início, "
                                           "alíquotas em %).")
                                .arg(titulo)
                                .arg(i + 1),
                            48);
      return std::nullopt;
    }
    periodos.push_back(p);
  }
  return periodos;
}

// Returns true when there is a refusal, after showing it and moving to the row. The index errada
// counts periods, not grid rows, so it must be valid for linhas whenever recusa has text.
bool multas::recusadaagrade(QTableWidget& g, const std::vector<LinhaDePeriodo>& linhas, const QString& titulo,
                            const QString& recusa, int errada) {
  if (recusa.isEmpty()) return false;
  const int linha = linhas[std::size_t(errada)].linha;
  g.setCurrentCell(linha, 0);
  common::exibemensagem(QStringLiteral("%1, linha %2: %3").arg(titulo).arg(linha + 1).arg(recusa), 48);
  return true;
}

bool multas::gravasimplesdagrade() {
  // Without a company in hand there is no one's rates to keep.
  const QString cnpj = common::empresa().cnpjempresa.trimmed();
  // Returns true so that aplica goes on to save the remaining grids.
  if (cnpj.isEmpty()) return true;
  const QString titulo = QStringLiteral("Alíquotas efetivas do Simples");
  const std::optional<std::vector<LinhaDePeriodo>> linhas = periodosdagrade(*GradeSimples, 2, titulo);
  if (!linhas) return false;
  std::vector<PeriodoSimples> periodos;
  // Indexes 0 and 1 exist because periodosdagrade was asked for two rates and adds an entry for
  // each, empty or not.
  for (const LinhaDePeriodo& l : *linhas) periodos.push_back({l.inicio, l.fim, l.taxas[0], l.taxas[1]});
  int errada = -1;
  // periodosdagrade judged each row alone; here the periods are checked together as one list. The
  // list has the same order as linhas, which lets errada lead back to the grid row.
  const QString recusa = recusaperiodos(periodos, &errada);
  if (recusadaagrade(*GradeSimples, *linhas, titulo, recusa, errada)) return false;
  gravasimples(common::bancsenha(), cnpj, periodos);
  carregasimples();
  return true;
}

}  // namespace company
