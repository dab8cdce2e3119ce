// "Lançar Peças": the parts reports of the order in the order box t(1),
// everything posted for it, or its units' parts for chosen services.

#include <QLineEdit>
#include <QMenu>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "core/print_entry.h"
#include "platform/ui/form_builder.h"
#include "registers/form_menus.h"
#include "workshop/anotarpecas.h"
#include "workshop/order_parts_reports.h"

namespace workshop {

namespace chave = common::chave;

// Called while the constructor builds the menu, before Fechar exists. The closing separator sets
// that item apart from the reports.
void anotarpecas::montarelatorios(QMenu* opc) {
  ui::FormBuilder b(*this);
  relat = registers::itemmenu(opc, "relat", "&Imprimir Tudo", QKeySequence(Qt::CTRL | Qt::Key_P));
  b.onClick(relat, &anotarpecas::relat_Click);
  pec = opc->addMenu(QStringLiteral("&Imprimir Por tipo de Serviço"));
  pec->setObjectName(QStringLiteral("pec"));
  struct Item {
    const char* nome;
    const char* legenda;
    Qt::Key tecla;
    bool recarga, teste, pintura, inspecao;
  };
  // The four flags are recarga, teste, pintura and inspecao, in that order. "n3" therefore asks
  // for the first three without inspection, and "cpm" for all four. The handler captures the item
  // by value because this list is gone once the loop ends, long before a click.
  for (const Item& i : {Item{"n1", "&Recargas", Qt::Key_R, true, false, false, false},
                        Item{"n2", "&Pintura", Qt::Key_A, false, false, true, false},
                        Item{"n3", "Rec/&Teste/Pintura", Qt::Key_T, true, true, true, false},
                        Item{"n4", "&Inspeção", Qt::Key_I, false, false, false, true},
                        Item{"n6", "Rec/Pint&ura", Qt::Key_U, true, false, true, false},
                        Item{"cpm", "&Completo", Qt::Key_C, true, true, true, true}})
    b.onClick(registers::itemmenu(pec, i.nome, i.legenda, QKeySequence(Qt::CTRL | i.tecla)),
              [this, i] { imprimepecas(i.recarga, i.teste, i.pintura, i.inspecao); });
  opc->addSeparator();
}

void anotarpecas::relat_Click() {
  const QString ordem = t[1]->text();
  common::limparelatorio();
  comestagio([&] {
    // The || fixes the order: the clearing procedure runs first, and the export for the order runs
    // only if it succeeded. A failure of either leaves without printing.
    if (!common::executaprocedure(chave::BNC3, QStringLiteral("LIMPA_PECAS1")) ||
        !common::executaprocedure(chave::BNC, QStringLiteral("EXPORTA_SERVICOS_PARA_MESTRE2"), {ordem}))
      return;
    common::ReportRequest& r = common::relatorio();
    r.titulorelatorio = QStringLiteral("Relatório de Peças");
    r.nomerelatorio = QStringLiteral("pecaser1");
    core::imprimerelatorio();
  });
}

void anotarpecas::imprimepecas(bool recarga, bool teste, bool pintura, bool inspecao) {
  const QString ordem = t[1]->text();
  common::limparelatorio();
  comestagio([&] {
    // The flags are passed by position, in the same order as this method's parameters.
    const std::optional<qint64> n = estagiapecasvinculadas(ordem, {recarga, teste, pintura, inspecao},
                                                           {chave::BNC, QStringLiteral("EXPORTA_NOVA_HIDRO_P/_MESTRE2"),
                                                            QStringLiteral("EXPORTA_NOVA_HIDRO_P/_MESTRE2_PECAS_COMPLETO")});
    // No value means the staging did not complete, so nothing is printed or announced here. A
    // count of 0 means it ran but found no parts, and only then does the user get the message.
    if (!n) return;
    if (*n == 0) {
      common::exibemensagem(QStringLiteral("Não há dados para Imprimir!"));
      return;
    }
    common::ReportRequest& r = common::relatorio();
    r.titulorelatorio = QStringLiteral("Relatório de Peças");
    r.nomerelatorio = QStringLiteral("pecaser2");
    core::imprimerelatorio();
  });
}

}  // namespace workshop
