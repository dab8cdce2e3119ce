#include "staff/schema.h"

#include "common/twin_rows.h"
#include "platform/db/schema.h"
#include "staff/vehicle_log_record.h"

namespace staff {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  // One row per region. Readers address the columns by position: the code
  // other registers store, its description, the key the routes link by.
  s.table(QStringLiteral("mestre4"), QStringLiteral("REGIOES"))
      .col(QStringLiteral("regiao"), ColumnType::Text, 15)
      .col(QStringLiteral("descricao"), ColumnType::Text, 50)
      .col(QStringLiteral("ID"), ColumnType::Identity)
      // Of a code stored twice the first entered is kept, and the routes
      // linked to the other are linked to it.
      .unique({QStringLiteral("regiao")})
      .twins({db::Twins::Keep::Oldest,
              {{QStringLiteral("mestre4"), QStringLiteral("REGIOES ROTAS"), QStringLiteral("id regiao"), QStringLiteral("ID")}},
              {}})
      .neverFinal(QStringLiteral("reference data its register corrects and deletes"))
      .shared(QStringLiteral("the regions every company's clients and routes use"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // The fleet's reference lists, read by position: a vehicle is named by
  // its name and plate, a driver and an assistant by the name alone.
  s.table(QStringLiteral("mestre4"), QStringLiteral("VEICULOS"))
      .col(QStringLiteral("NVEIC"), ColumnType::Identity)
      .col(QStringLiteral("VEICULO"), ColumnType::Text, 50)
      .col(QStringLiteral("placa"), ColumnType::Text, 8)
      .col(QStringLiteral("CHASSIS"), ColumnType::Text, 50)
      .col(QStringLiteral("ANO"), ColumnType::Text, 4)
      .col(QStringLiteral("COR"), ColumnType::Text, 50)
      .col(QStringLiteral("MODELO"), ColumnType::Text, 10)
      .col(QStringLiteral("TERCEIRIZADO"), ColumnType::Bool)
      // Of a vehicle stored twice the first entered is kept, the one the
      // save's look-up finds first: the log names vehicles by their text,
      // never by the row.
      .unique({QStringLiteral("VEICULO"), QStringLiteral("placa")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("reference data its register corrects and deletes"))
      .shared(QStringLiteral("the company's fleet, which carries no company"))
      // The register writes back only what its user changed of the vehicle
      // it loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));
  s.table(QStringLiteral("mestre4"), QStringLiteral("MOTORISTAS"))
      .col(QStringLiteral("motorista"), ColumnType::Text, 35)
      // A row is its name alone: of a name stored twice either is the other.
      .unique({QStringLiteral("motorista")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("reference data its register deletes"))
      .shared(QStringLiteral("the company's drivers, which carry no company"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));
  s.table(QStringLiteral("mestre4"), QStringLiteral("AJUDANTES"))
      .col(QStringLiteral("ajudante"), ColumnType::Text, 35)
      // A row is its name alone: of a name stored twice either is the other.
      .unique({QStringLiteral("ajudante")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("reference data its register deletes"))
      .shared(QStringLiteral("the company's delivery assistants, which carry no company"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // The delivery runs, each named once, and the regions each one serves,
  // each region at most once a route.
  s.table(QStringLiteral("mestre4"), QStringLiteral("ROTAS"))
      .col(QStringLiteral("nrota"), ColumnType::Identity)
      .col(QStringLiteral("ROTA"), ColumnType::Text, 35)
      .col(QStringLiteral("descricao"), ColumnType::Text, 200)
      // Of a route stored twice the first entered is kept, with the regions
      // linked to the other.
      .unique({QStringLiteral("ROTA")})
      .twins({db::Twins::Keep::Oldest,
              {{QStringLiteral("mestre4"), QStringLiteral("REGIOES ROTAS"), QStringLiteral("nrota"), QStringLiteral("nrota")}},
              {}})
      .neverFinal(QStringLiteral("reference data its register corrects and deletes"))
      .shared(QStringLiteral("the company's delivery runs, which carry no company"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));
  s.table(QStringLiteral("mestre4"), QStringLiteral("REGIOES ROTAS"))
      .col(QStringLiteral("ID"), ColumnType::Identity)
      .col(QStringLiteral("nrota"), ColumnType::Int32)
      .col(QStringLiteral("regiao"), ColumnType::Text, 15)
      .col(QStringLiteral("id regiao"), ColumnType::Int32)
      // A link holds its route and region alone: of one stored twice the
      // first stays.
      .unique({QStringLiteral("nrota"), QStringLiteral("id regiao")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("links the route register makes and deletes"))
      .shared(QStringLiteral("the links of the company's routes, which carry no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // One working day of a vehicle, read by position; open while KM RODADOS
  // is 0. finalizado is read by name only. A closed day is never deleted
  // nor opened again; a save of its day may still write its closing.
  s.table(QStringLiteral("mestre4"), QStringLiteral("ABASTECIMENTO"))
      .col(QStringLiteral("NABASTECIMENTO"), ColumnType::Identity)
      .col(QStringLiteral("VEICULOS"), ColumnType::Text, 60)
      .col(QStringLiteral("ROTA"), ColumnType::Text, 35)
      .col(QStringLiteral("MOTORISTA"), ColumnType::Text, 35)
      .col(QStringLiteral("AJUDANTE"), ColumnType::Text, 35)
      .col(QStringLiteral("DATA DO ABASTECIMENTO"), ColumnType::Date)
      .col(QStringLiteral("abre"), ColumnType::Double)
      .col(QStringLiteral("fecha"), ColumnType::Double)
      .col(QStringLiteral("KM RODADOS"), ColumnType::Double)
      .col(QStringLiteral("LITROS"), ColumnType::Double)
      .col(QStringLiteral("VALOR"), ColumnType::Money)
      .col(QStringLiteral("POSTO"), ColumnType::Text, 50)
      .col(QStringLiteral("TELEFONE"), ColumnType::Text, 20)
      .col(QStringLiteral("ANOTADO POR"), ColumnType::Text, 50)
      .col(QStringLiteral("finalizado"), ColumnType::Bool)
      // 1 on the entry of its day, vehicle, crew and opening that a save
      // of the day finds to write its closing into (fecha 0), null on every
      // other: a closing clears it, and an entry saved for another day, or
      // with its closing, never has it.
      .col(QStringLiteral("aberta"), ColumnType::Int16)
      .index({QStringLiteral("DATA DO ABASTECIMENTO")})
      // One such entry: two stations saving one day's opening leave one
      // entry, the second writing into the first's. Of two stored (by a
      // copy of rows an earlier version left) the first is kept, its
      // manifest taking the other's orders.
      .unique({QStringLiteral("VEICULOS"), QStringLiteral("ROTA"), QStringLiteral("MOTORISTA"), QStringLiteral("AJUDANTE"),
               QStringLiteral("DATA DO ABASTECIMENTO"), QStringLiteral("abre"), QStringLiteral("aberta")})
      .twins({db::Twins::Keep::Oldest,
              {{QStringLiteral("mestre4"), QStringLiteral("romaneio"), QStringLiteral("numero"), QStringLiteral("NABASTECIMENTO")}},
              {}})
      // The day, the vehicle, its crew and its opening, by which the save
      // finds the entry it closes.
      .finalWhen(QStringLiteral("[KM RODADOS] <> 0"),
                 {QStringLiteral("VEICULOS"), QStringLiteral("ROTA"), QStringLiteral("MOTORISTA"), QStringLiteral("AJUDANTE"),
                  QStringLiteral("DATA DO ABASTECIMENTO"), QStringLiteral("abre")},
                 {{QStringLiteral("KM RODADOS"), 12.5}})
      .shared(QStringLiteral("the company's fleet log, which carries no company"))
      .namedByNothing(QStringLiteral("final rows: what names one (a give-back its write-off, a cash movement its title) is kept by the final rule, which keeps the row too"));

  // The delivery manifests: the rows of one log entry's number make its
  // manifest, and an order stands on one manifest at most.
  s.table(QStringLiteral("mestre4"), QStringLiteral("romaneio"))
      .col(QStringLiteral("numero"), ColumnType::Int32)
      .col(QStringLiteral("OS"), ColumnType::Text, 10)
      .col(QStringLiteral("CODIGO CLIENTE"), ColumnType::Text, 5)
      .col(QStringLiteral("CLIENTE"), ColumnType::Text, 100)
      .col(QStringLiteral("regiao"), ColumnType::Text, 50)
      .col(QStringLiteral("ROTA"), ColumnType::Text, 50)
      .col(QStringLiteral("ENDEREÇO"), ColumnType::Text, 100)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 50)
      .col(QStringLiteral("CEP"), ColumnType::Text, 10)
      .col(QStringLiteral("PAG DO GUIA"), ColumnType::Text, 10)
      .col(QStringLiteral("DDD"), ColumnType::Text, 4)
      .col(QStringLiteral("telefone"), ColumnType::Text, 20)
      .col(QStringLiteral("Data ENTRADA"), ColumnType::Date)
      .col(QStringLiteral("DATA SAIDA"), ColumnType::Date)
      .col(QStringLiteral("DATA entrega"), ColumnType::Date)
      .col(QStringLiteral("aprovados"), ColumnType::Double)
      .col(QStringLiteral("reprovados"), ColumnType::Double)
      // Of an order stored on two manifests the first put there stays.
      .unique({QStringLiteral("OS")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .index({QStringLiteral("numero")})
      .neverFinal(QStringLiteral("the panel puts orders on a manifest and takes them off"))
      .shared(QStringLiteral("the company's delivery manifests, which carry no company"))
      .namedByNothing(QStringLiteral("an order's place on a manifest: nothing holds its key"));

  // One row per staff member. The register reads the columns by position,
  // so the order binds; USUARIO ties the employee to a login of the program.
  s.table(QStringLiteral("mestre5"), QStringLiteral("CADASTRO FUNCIONAL"))
      .col(QStringLiteral("CODIGO"), ColumnType::Identity)
      .col(QStringLiteral("USUARIO"), ColumnType::Text, 50)
      .col(QStringLiteral("NOME FUNCIONARIO"), ColumnType::Text, 80)
      .col(QStringLiteral("DATA NASCIMENTO"), ColumnType::Date)
      .col(QStringLiteral("CARGO"), ColumnType::Text, 50)
      .col(QStringLiteral("FUNÇÃO"), ColumnType::Text, 50)
      .col(QStringLiteral("LOTAÇÃO"), ColumnType::Text, 50)
      .col(QStringLiteral("DATA ADMISSAO"), ColumnType::Date)
      .col(QStringLiteral("ENDEREÇO"), ColumnType::Text, 80)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 50)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 50)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("TELEFONE RESIDENCIAL"), ColumnType::Text, 20)
      .col(QStringLiteral("CELULAR"), ColumnType::Text, 20)
      .col(QStringLiteral("EMAIL PESSOAL"), ColumnType::Text, 100)
      .col(QStringLiteral("atividades"), ColumnType::Memo)
      .index({QStringLiteral("USUARIO")})
      .repeats(QStringLiteral("an employee is his code, which the database numbers; a renamed one may share a name"))
      .neverFinal(QStringLiteral("the staff register, which its form corrects and deletes"))
      .shared(QStringLiteral("the company's staff, which carry no company"))
      // The register writes back only what its user changed of the employee
      // it loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("the staff register: an employee's records copy his code and keep it"));

  // An employee's training sheet, trainings and periodic evaluations, each
  // kept by the employee's code (and the day), read by position.
  s.table(QStringLiteral("mestre5"), QStringLiteral("FICHA DE TREINAMENTO"))
      .col(QStringLiteral("FUNCIONARIO"), ColumnType::Int32)
      .col(QStringLiteral("NOME"), ColumnType::Text, 80)
      .col(QStringLiteral("DATA ADMISSAO"), ColumnType::Date)
      .col(QStringLiteral("CARGO"), ColumnType::Text, 30)
      .col(QStringLiteral("LOTAÇÃO"), ColumnType::Text, 30)
      .col(QStringLiteral("ATIVIDADES"), ColumnType::Text, 200)
      .col(QStringLiteral("USUARIO"), ColumnType::Text, 50)
      .col(QStringLiteral("DATA"), ColumnType::Date)
      // Of an employee's sheet stored twice the first is kept.
      .unique({QStringLiteral("FUNCIONARIO")})
      .twins({db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("an employee's training record, which its form rewrites and deletes"))
      .shared(QStringLiteral("the company's staff records, which carry no company"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
  s.table(QStringLiteral("mestre5"), QStringLiteral("TREINAMENTO EFETUADO"))
      .col(QStringLiteral("FUNCIONARIO"), ColumnType::Int32)
      .col(QStringLiteral("DATA DO TREINAMENTO"), ColumnType::Date)
      .col(QStringLiteral("ASSUNTO"), ColumnType::Memo)
      .col(QStringLiteral("OBS"), ColumnType::Memo)
      .col(QStringLiteral("USUARIO"), ColumnType::Text, 50)
      .col(QStringLiteral("DATA DO LANCAMENTO"), ColumnType::Date)
      .col(QStringLiteral("EFICACIA"), ColumnType::Text, 50)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 50)
      // Of a training stored twice the one saved last is kept.
      .unique({QStringLiteral("FUNCIONARIO"), QStringLiteral("DATA DO TREINAMENTO")})
      .twins(common::aultimagravada(QStringLiteral("mestre5"), QStringLiteral("TREINAMENTO EFETUADO"),
                                    {QStringLiteral("FUNCIONARIO"), QStringLiteral("DATA DO TREINAMENTO")}))
      .neverFinal(QStringLiteral("an employee's training record, which its form rewrites and deletes"))
      .shared(QStringLiteral("the company's staff records, which carry no company"))
      // The register writes back only what its user changed of the training
      // it loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));
  s.table(QStringLiteral("mestre5"), QStringLiteral("AVALIACAO TRIMESTRAL"))
      .col(QStringLiteral("PONTUALIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("ASSIDUIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("RELACIONAMENTO"), ColumnType::Text, 20)
      .col(QStringLiteral("DESEMPENHO"), ColumnType::Text, 20)
      .col(QStringLiteral("PROMOCOES"), ColumnType::Text, 250)
      .col(QStringLiteral("USUARIO"), ColumnType::Text, 50)
      .col(QStringLiteral("DATA DE LANCAMENTO"), ColumnType::Date)
      .col(QStringLiteral("FUNCIONARIO"), ColumnType::Int32)
      // Of an evaluation stored twice the one saved last is kept.
      .unique({QStringLiteral("FUNCIONARIO"), QStringLiteral("DATA DE LANCAMENTO")})
      .twins(common::aultimagravada(QStringLiteral("mestre5"), QStringLiteral("AVALIACAO TRIMESTRAL"),
                                    {QStringLiteral("FUNCIONARIO"), QStringLiteral("DATA DE LANCAMENTO")}))
      .neverFinal(QStringLiteral("an employee's evaluation, which its form rewrites and deletes"))
      .shared(QStringLiteral("the company's staff records, which carry no company"))
      // The register writes back only what its user changed of the
      // evaluation it loaded (platform/db/row_version.h).
      .versioned()
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // The open entries an earlier version stored take the mark of the one a
  // save finds (marcaabertas).
  s.dataStep(QStringLiteral("pessoal: a entrada aberta de cada dia e veículo"), marcaabertas);
}

}  // namespace staff
