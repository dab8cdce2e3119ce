#include "staff/schema.h"

#include "platform/db/schema.h"

namespace staff {

using db::ColumnType;

void declareSchema(db::Schema& s) {
  // One row per region. Readers address the columns by position: the code
  // other registers store, its description, the key the routes link by.
  s.table(QStringLiteral("mestre4"), QStringLiteral("REGIOES"))
      .col(QStringLiteral("regiao"), ColumnType::Text, 15)
      .col(QStringLiteral("descricao"), ColumnType::Text, 50)
      .col(QStringLiteral("ID"), ColumnType::Identity)
      .unique({QStringLiteral("regiao")});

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
      .unique({QStringLiteral("VEICULO"), QStringLiteral("placa")})
      // The register writes back only what its user changed of the vehicle
      // it loaded (platform/db/row_version.h).
      .versioned();
  s.table(QStringLiteral("mestre4"), QStringLiteral("MOTORISTAS"))
      .col(QStringLiteral("motorista"), ColumnType::Text, 35)
      .unique({QStringLiteral("motorista")});
  s.table(QStringLiteral("mestre4"), QStringLiteral("AJUDANTES"))
      .col(QStringLiteral("ajudante"), ColumnType::Text, 35)
      .unique({QStringLiteral("ajudante")});

  // The delivery runs, each named once, and the regions each one serves,
  // each region at most once a route.
  s.table(QStringLiteral("mestre4"), QStringLiteral("ROTAS"))
      .col(QStringLiteral("nrota"), ColumnType::Identity)
      .col(QStringLiteral("ROTA"), ColumnType::Text, 35)
      .col(QStringLiteral("descricao"), ColumnType::Text, 200)
      .unique({QStringLiteral("ROTA")});
  s.table(QStringLiteral("mestre4"), QStringLiteral("REGIOES ROTAS"))
      .col(QStringLiteral("ID"), ColumnType::Identity)
      .col(QStringLiteral("nrota"), ColumnType::Int32)
      .col(QStringLiteral("regiao"), ColumnType::Text, 15)
      .col(QStringLiteral("id regiao"), ColumnType::Int32)
      .unique({QStringLiteral("nrota"), QStringLiteral("id regiao")});

  // One working day of a vehicle, read by position; open while KM RODADOS
  // is 0. finalizado is read by name only.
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
      .index({QStringLiteral("DATA DO ABASTECIMENTO")});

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
      .unique({QStringLiteral("OS")})
      .index({QStringLiteral("numero")});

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
      // The register writes back only what its user changed of the employee
      // it loaded (platform/db/row_version.h).
      .versioned();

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
      .unique({QStringLiteral("FUNCIONARIO")});
  s.table(QStringLiteral("mestre5"), QStringLiteral("TREINAMENTO EFETUADO"))
      .col(QStringLiteral("FUNCIONARIO"), ColumnType::Int32)
      .col(QStringLiteral("DATA DO TREINAMENTO"), ColumnType::Date)
      .col(QStringLiteral("ASSUNTO"), ColumnType::Memo)
      .col(QStringLiteral("OBS"), ColumnType::Memo)
      .col(QStringLiteral("USUARIO"), ColumnType::Text, 50)
      .col(QStringLiteral("DATA DO LANCAMENTO"), ColumnType::Date)
      .col(QStringLiteral("EFICACIA"), ColumnType::Text, 50)
      .col(QStringLiteral("RESPONSAVEL"), ColumnType::Text, 50)
      .unique({QStringLiteral("FUNCIONARIO"), QStringLiteral("DATA DO TREINAMENTO")})
      // The register writes back only what its user changed of the training
      // it loaded (platform/db/row_version.h).
      .versioned();
  s.table(QStringLiteral("mestre5"), QStringLiteral("AVALIACAO TRIMESTRAL"))
      .col(QStringLiteral("PONTUALIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("ASSIDUIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("RELACIONAMENTO"), ColumnType::Text, 20)
      .col(QStringLiteral("DESEMPENHO"), ColumnType::Text, 20)
      .col(QStringLiteral("PROMOCOES"), ColumnType::Text, 250)
      .col(QStringLiteral("USUARIO"), ColumnType::Text, 50)
      .col(QStringLiteral("DATA DE LANCAMENTO"), ColumnType::Date)
      .col(QStringLiteral("FUNCIONARIO"), ColumnType::Int32)
      .unique({QStringLiteral("FUNCIONARIO"), QStringLiteral("DATA DE LANCAMENTO")})
      // The register writes back only what its user changed of the
      // evaluation it loaded (platform/db/row_version.h).
      .versioned();
}

}  // namespace staff
