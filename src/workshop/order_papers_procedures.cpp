#include "workshop/order_papers_procedures.h"

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "workshop/certificate_record.h"

namespace workshop {

void registerPaperProcedures(db::ProcedureRegistry& r) {
  using db::ColumnType;
  const QString mestre3 = QStringLiteral("mestre3");
  const std::vector<db::ProcedureParam> ordem{{QStringLiteral("@ordem"), ColumnType::Text}};
  // The second value selects the units: -1 (true) the approved ones, 0 all.
  const std::vector<db::ProcedureParam> ordemeopcao{{QStringLiteral("@ordem"), ColumnType::Text},
                                                    {QStringLiteral("@opcao"), ColumnType::Int16, 0, QVariant(-1)}};

  // The certificate's lines from the order's units and hoses, each added
  // once; the lines typed on the panel stay.
  r.add(mestre3, QStringLiteral("envia_certificado_mestre2"), ordemeopcao, [](db::ProcedureCall& call) {
    envialinhasunidades(call.connection(), db::toText(call.value(0)), db::toInteger(call.value(1)) != 0);
  });
  r.add(QStringLiteral("mestre4"), QStringLiteral("enviatestemangcertificado"), ordemeopcao, [](db::ProcedureCall& call) {
    envialinhasmangueiras(call.connection(), db::toText(call.value(0)), db::toInteger(call.value(1)) != 0);
  });
  r.add(QStringLiteral("mestre5"), QStringLiteral("exportacertificado"), ordem,
        [](db::ProcedureCall& call) { exportacertificado(call.connection(), db::toText(call.value(0))); });

  // The service order and the order without items read the order staged
  // in mestre2, once however often it is staged.
  const db::Procedure* anexa = r.find(mestre3, QStringLiteral("ANEXA_ORDEMX"));
  if (anexa) {
    const db::ProcedureBody corpo = anexa->body;
    r.add(mestre3, QStringLiteral("ANEXAR_ORDEMSERVICO"), ordem, corpo);
    r.add(mestre3, QStringLiteral("ANEXAR_A_ORDEM1"), ordem, corpo);
  }

  // The service order empties the client copy staged in mestre2 as well.
  if (const db::Procedure* limpa = r.find(mestre3, QStringLiteral("LIMPA_CADASTRO_DE_CLIENTES")))
    r.add(QStringLiteral("mestre2"), QStringLiteral("LIMPA_CADASTRO_DE_CLIENTES"), {}, limpa->body);

  // The order's units not approved, staged in mestre2 (the second value is
  // accepted and selects nothing more).
  r.add(mestre3, QStringLiteral("envia_relatorio_de_teste_reprovados_para_mestre2"),
        {{QStringLiteral("@ordem"), ColumnType::Text}, {QStringLiteral("@opcao"), ColumnType::Int16, 0, QVariant(0)}},
        [](db::ProcedureCall& call) {
          const QString lista = db::columnList(db::declaredTable(QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO")));
          call.connection().execute(QStringLiteral("INSERT INTO mestre2.[NOVA HIDRO] (%1) SELECT %1 FROM mestre3.[NOVA HIDRO] "
                                                   "WHERE [ORDEM RETIRADA] = ? AND COALESCE(APROVADO, FALSE) = FALSE")
                                        .arg(lista),
                                    {call.value(0)});
        });
}

}  // namespace workshop
