#include "marine/servbalsas.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "common/keys.h"
#include "marine/estrada.h"
#include "platform/ui/form_builder.h"

namespace marine {

servbalsas::servbalsas() : ui::FormBase(QStringLiteral("servbalsas")) {
  setWindowTitle(QStringLiteral("Serviços em Balsas"));
  Data1 = new db::DataControl(this);
  Data1->setConnectionKey(common::chave::BNC5);
  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  Table1 = b.add<ui::DataGrid>(QStringLiteral("Table1"), gr);
  Table1->setDataSource(Data1);
  auto* v = new QVBoxLayout(gr);
  v->addWidget(Table1);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(gr);
  resize(760, 360);
}

void servbalsas::Form_Load() {
  const EstradaBalsa& e = estrada();
  Data1->setRecordSource(QStringLiteral("SELECT * FROM VERSO WHERE ORDEM = ? AND NAVIO = ? AND BALSA = ? ORDER BY ID"),
                         {e.ordemlista, e.numeronavio, e.numerobalsa});
  Data1->refresh();
}

}  // namespace marine
