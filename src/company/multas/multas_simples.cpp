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

QTableWidget* multas::gradedeperiodos(ui::FormBuilder& b, const QString& nome, QWidget* pai, const QStringList& cabecalhos,
                                      const QString& taxa, int altura) {
  auto* g = b.add<QTableWidget>(nome, pai);
  g->setColumnCount(int(cabecalhos.size()));
  g->setHorizontalHeaderLabels(cabecalhos);
  g->verticalHeader()->setVisible(false);
  // Each column shows a whole date or rate and its heading.
  int largura = 2 * g->frameWidth() + 4;
  for (int j = 0; j < cabecalhos.size(); ++j) {
    const QString exemplo = j < 2 ? QStringLiteral("00/00/0000") : taxa;
    const int w =
        std::max(g->fontMetrics().horizontalAdvance(exemplo), g->horizontalHeader()->fontMetrics().horizontalAdvance(cabecalhos[j])) +
        24;
    g->setColumnWidth(j, w);
    largura += w;
  }
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->setMinimumWidth(largura);
  g->setFixedHeight(altura);
  return g;
}

QGroupBox* multas::montasimples(ui::FormBuilder& b, QWidget* aba) {
  auto* quadro = b.add<QGroupBox>(QStringLiteral("FrameSimples"), aba);
  quadro->setTitle(QStringLiteral("Alíquotas efetivas do Simples"));
  auto* grade = new QVBoxLayout(quadro);
  GradeSimples = gradedeperiodos(b, QStringLiteral("GradeSimples"), quadro,
                                 {QStringLiteral("Início"), QStringLiteral("Fim"), QStringLiteral("IBS %"), QStringLiteral("CBS %")},
                                 QStringLiteral("99,9999"), 90);
  grade->addWidget(GradeSimples);
  return quadro;
}

void multas::carregasimples() {
  const std::vector<PeriodoSimples> periodos = lesimples(common::bancsenha(), common::empresa().cnpjempresa);
  GradeSimples->setRowCount(int(periodos.size()) + 1);
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  const auto numero = [&br](const std::optional<double>& v) { return v ? br.toString(*v, 'f', 4) : QString(); };
  for (int i = 0; i < GradeSimples->rowCount(); ++i)
    for (int j = 0; j < 4; ++j) GradeSimples->setItem(i, j, new QTableWidgetItem);
  for (std::size_t i = 0; i < periodos.size(); ++i) {
    const PeriodoSimples& p = periodos[i];
    const int l = int(i);
    GradeSimples->item(l, 0)->setText(p.inicio.toString(QStringLiteral("dd/MM/yyyy")));
    GradeSimples->item(l, 1)->setText(p.fim ? p.fim->toString(QStringLiteral("dd/MM/yyyy")) : QString());
    GradeSimples->item(l, 2)->setText(numero(p.pibs));
    GradeSimples->item(l, 3)->setText(numero(p.pcbs));
  }
}

bool multas::gravasimplesdagrade() {
  // Without a company in hand there is no one's rates to keep.
  const QString cnpj = common::empresa().cnpjempresa.trimmed();
  if (cnpj.isEmpty()) return true;
  std::vector<PeriodoSimples> periodos;
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  for (int i = 0; i < GradeSimples->rowCount(); ++i) {
    QStringList c;
    for (int j = 0; j < 4; ++j) c << (GradeSimples->item(i, j) ? GradeSimples->item(i, j)->text().trimmed() : QString());
    if (c.join(QString()).isEmpty()) continue;
    PeriodoSimples p;
    p.inicio = QDate::fromString(c[0], QStringLiteral("dd/MM/yyyy"));
    bool certo = p.inicio.isValid();
    if (!c[1].isEmpty()) {
      p.fim = QDate::fromString(c[1], QStringLiteral("dd/MM/yyyy"));
      certo = certo && p.fim->isValid() && *p.fim >= p.inicio;
    }
    std::optional<double>* taxas[] = {&p.pibs, &p.pcbs};
    for (int j = 0; j < 2; ++j) {
      if (c[j + 2].isEmpty()) continue;
      bool ok = false;
      const double v = br.toDouble(c[j + 2], &ok);
      certo = certo && ok && v >= 0 && v < 100;
      *taxas[j] = v;
    }
    for (const PeriodoSimples& outro : periodos) certo = certo && outro.inicio != p.inicio;
    if (!certo) {
      common::exibemensagem(QStringLiteral("Alíquotas efetivas do Simples: a linha %1 não é um período válido (datas dd/mm/aaaa, "
                                           "fim depois do início, alíquotas em %, um início por período).")
                                .arg(i + 1),
                            48);
      return false;
    }
    periodos.push_back(p);
  }
  gravasimples(common::bancsenha(), cnpj, periodos);
  carregasimples();
  return true;
}

}  // namespace company
