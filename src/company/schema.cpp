#include "company/schema.h"

#include "common/one_row.h"
#include "company/nfse_editions_record.h"
#include "company/settings_record.h"
#include "company/tax_reform_record.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace company {

using db::ColumnType;

namespace {

// Of a company stored twice, the row kept is the default company when any
// of its twins was (the register's save kept the mark so).
void padraodosgemeos(db::Database& d) {
  d.execute(QStringLiteral("mestre1"),
            QStringLiteral("UPDATE EMPRESA SET padrao = TRUE WHERE COALESCE(padrao, FALSE) = FALSE AND CGC IS NOT NULL AND "
                           "id = (SELECT MIN(e.id) FROM EMPRESA e WHERE e.CGC = EMPRESA.CGC) AND "
                           "EXISTS (SELECT 1 FROM EMPRESA e WHERE e.CGC = EMPRESA.CGC AND e.padrao = TRUE)"));
}

}  // namespace

void declareCompanyNamings(db::Schema& s) {
  // A row written under a CNPJ no company has is refused, and its write
  // takes the company's row on the server, so the company's deletion waits
  // for it and then finds it; a row stored without a CNPJ (the first
  // company's by the house rule) names nothing. Its documents keep it; its
  // registers, settings, running totals, worklists and print stagings go
  // with it.
  s.companiesNamed(QStringLiteral("mestre1"), QStringLiteral("EMPRESA"), QStringLiteral("CGC"),
                   {QStringLiteral("mestre1.saldos"), QStringLiteral("mestre1.CAIXAS"), QStringLiteral("mestre.BANCOS"),
                    QStringLiteral("mestre.CARTEIRAS"), QStringLiteral("SENHAS.impressaonfse"), QStringLiteral("SENHAS.ALIQUOTAS SIMPLES"),
                    QStringLiteral("ORCAMENTOS.FATURAR ESTES"), QStringLiteral("mestre.NOTAS FISCAIS"),
                    QStringLiteral("mestre.MOVIMENTOS_VENDAS"), QStringLiteral("mestre.MOVIMENTO VENDAS NOTAS")});
}

void declareSchema(db::Schema& s) {
  // One row per issuing company, by its CNPJ (CGC): the register's save of
  // a CNPJ on file rewrites its row. The register fills its boxes from the
  // first 22 columns by position, so the order binds.
  s.table(QStringLiteral("mestre1"), QStringLiteral("EMPRESA"))
      .col(QStringLiteral("NOME"), ColumnType::Text, 50)
      .col(QStringLiteral("NATUREZA"), ColumnType::Text, 35)
      .col(QStringLiteral("ENDERECO"), ColumnType::Text, 35)
      .col(QStringLiteral("BAIRRO"), ColumnType::Text, 20)
      .col(QStringLiteral("CIDADE"), ColumnType::Text, 20)
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .col(QStringLiteral("TELEFONE"), ColumnType::Text, 15)
      .col(QStringLiteral("CEP"), ColumnType::Text, 9)
      .col(QStringLiteral("FAX"), ColumnType::Text, 15)
      .col(QStringLiteral("CGC"), ColumnType::Text, 18)
      .col(QStringLiteral("INSC ESTADUAL"), ColumnType::Text, 18)
      .col(QStringLiteral("CERTIFICADO DE CAPACITACAO"), ColumnType::Text, 20)
      .col(QStringLiteral("EMAIL"), ColumnType::Text, 80)
      .col(QStringLiteral("CONTATO"), ColumnType::Text, 80)
      .col(QStringLiteral("numero"), ColumnType::Text, 18)
      .col(QStringLiteral("iestST"), ColumnType::Text, 80)
      .col(QStringLiteral("IMunic"), ColumnType::Text, 80)
      .col(QStringLiteral("servidor smtp"), ColumnType::Text, 80)
      .col(QStringLiteral("login"), ColumnType::Text, 80)
      .col(QStringLiteral("senha"), ColumnType::Text, 255)  // sealed with the installation's key
      .col(QStringLiteral("codigo municipio"), ColumnType::Text, 18)
      .col(QStringLiteral("cnae"), ColumnType::Text, 18)
      .col(QStringLiteral("epp"), ColumnType::Bool)
      .col(QStringLiteral("crt"), ColumnType::Int32)
      .col(QStringLiteral("regime Prefeitura"), ColumnType::Int32)
      .col(QStringLiteral("IncentivadorCultural"), ColumnType::Bool)
      .col(QStringLiteral("padrao"), ColumnType::Bool)
      .col(QStringLiteral("iss"), ColumnType::Double)
      .col(QStringLiteral("ITOKEN"), ColumnType::Text, 6)
      .col(QStringLiteral("CSC"), ColumnType::Text, 80)
      .col(QStringLiteral("id"), ColumnType::Identity)
      // Where the company's service notes go (common::NfseDestino); null
      // takes the default of its tax regime.
      .col(QStringLiteral("nfse nacional"), ColumnType::Int32)
      // What the national issuer's DPS takes of the company: the NBS code
      // of its services and the IBS/CBS operation indicator.
      .col(QStringLiteral("nfse nbs"), ColumnType::Text, 9)
      .col(QStringLiteral("nfse indop"), ColumnType::Text, 6)
      // The company's option on its IBS and CBS (the NF-e's tpRegimeIBSCBS:
      // 1 a company of the Simples that opted for the regular regime, 2 to 4
      // a company of the normal regime with a pending option for the
      // Simples); null without one.
      .col(QStringLiteral("regime ibscbs"), ColumnType::Int32)
      // Rows stored twice keep the first (the lowest id, the one the
      // register's save kept and rewrote), the default company's mark
      // carried to it; the other tables name a company by its CNPJ.
      .unique({QStringLiteral("CGC")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, padraodosgemeos})
      // The register writes back only what its user changed of the row it
      // loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("the companies' data, which their register corrects and deletes"))
      .shared(QStringLiteral("the issuing companies themselves: the chooser and the register read every one"))
      .namedByNothing(QStringLiteral("a company is named by the CNPJ its rows copy, and every road reads them within the company in hand; its register deletes a company only while no note, title, movement or commission row stands under its CNPJ"));

  // The SMTP login is kept and sent as typed. The register's box used to
  // put it in capitals, and the composer sent it in small letters, the
  // only form that went to a server comparing logins letter for letter:
  // a login stored in capitals takes that form. (One typed with capitals
  // of its own cannot be told apart: it is typed again.)
  s.dataStep(QStringLiteral("company: login smtp como digitado"), [](db::Database& d) {
    const db::Rows r = d.select(QStringLiteral("mestre1"), QStringLiteral("SELECT id, login FROM EMPRESA ORDER BY id"));
    const qsizetype largura = r.columns ? qsizetype(r.columns->list.size()) : 2;
    for (int i = 0; i < r.rowCount; ++i) {
      const QString login = db::toText(r.values[size_t(i * largura + 1)]);
      if (login == login.toLower() || login != login.toUpper()) continue;
      d.execute(QStringLiteral("mestre1"), QStringLiteral("UPDATE EMPRESA SET login = ? WHERE id = ?"),
                {login.toLower(), r.values[size_t(i * largura)]});
    }
  });

  // The general conditions quotes can take over: one row, read by position.
  db::TableBuilder condicoes = s.table(QStringLiteral("ORCAMENTOS"), QStringLiteral("CONDICOES GERAIS"));
  condicoes.col(QStringLiteral("condicoes de pagamento"), ColumnType::Text, 80)
      .col(QStringLiteral("validade da proposta"), ColumnType::Text, 50)
      .col(QStringLiteral("prazo de entrega"), ColumnType::Text, 50)
      .col(QStringLiteral("observacao"), ColumnType::Text, 250);
  common::linhaunica(condicoes)
      // The register writes back only what its user changed of the
      // conditions it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("texts quotes copy, which their register rewrites"))
      .shared(QStringLiteral("the general conditions every company's quotes take"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));

  // The system settings: one row, read by column position (0 to 70) into
  // configuracao, so the order binds. The reserve columns keep the places
  // of the others. The row comes with the table, at its defaults, and is
  // given again to a table found empty: the settings are never missing.
  db::TableBuilder multas = s.table(QStringLiteral("SENHAS"), QStringLiteral("MULTAS"));
  multas.col(QStringLiteral("MORA DIARIA"), ColumnType::Double)
      .col(QStringLiteral("MULTA"), ColumnType::Double)
      .col(QStringLiteral("ALIQUOTA ISS"), ColumnType::Double)
      .col(QStringLiteral("FAIXA ATE"), ColumnType::Double)
      .col(QStringLiteral("FAIXA ENTRE"), ColumnType::Double)
      .col(QStringLiteral("FAIXA ACIMA"), ColumnType::Double)
      .col(QStringLiteral("LIMITE PECAS"), ColumnType::Double)
      .col(QStringLiteral("FRACAO PECAS"), ColumnType::Double)
      .col(QStringLiteral("LIMITE SERVICOS"), ColumnType::Double)
      .col(QStringLiteral("FRACAO SERVICOS"), ColumnType::Double)
      .col(QStringLiteral("AGREGAR MO"), ColumnType::Bool)
      .col(QStringLiteral("TROCAR RECARGA"), ColumnType::Bool)
      .col(QStringLiteral("DESFRAGMENTAR ITENS AUTOMATICAMENTE"), ColumnType::Bool)
      .col(QStringLiteral("CHECAR CGC"), ColumnType::Bool)
      .col(QStringLiteral("Somente quem fez"), ColumnType::Bool)
      .col(QStringLiteral("FORCAR DESCONTO"), ColumnType::Bool)
      .col(QStringLiteral("SEPARAR COMISSAO POR PARCELA"), ColumnType::Bool)
      .col(QStringLiteral("PERC PARA CALCULO COMISSAO"), ColumnType::Double)
      .col(QStringLiteral("PERC PARA CALCULO COMISSAO SERV"), ColumnType::Double)
      .col(QStringLiteral("IMPOSTO PROD"), ColumnType::Double)
      .col(QStringLiteral("IMPOSTO SERV"), ColumnType::Double)
      .col(QStringLiteral("SERVICOS 10000 COMO PRODUTOS"), ColumnType::Bool)
      .col(QStringLiteral("SERVICOS 60000 COMO PRODUTOS"), ColumnType::Bool)
      .col(QStringLiteral("RECARGAS COMO PRODUTOS"), ColumnType::Bool)
      .col(QStringLiteral("COMISSAO SOBRE MARGEM"), ColumnType::Bool)
      .col(QStringLiteral("Bloquear cadastro"), ColumnType::Bool)
      .col(QStringLiteral("ACRESCENTAR A NOTA"), ColumnType::Bool)
      .col(QStringLiteral("ACESSAR TABELA SERV"), ColumnType::Text, 2)
      .col(QStringLiteral("ACESSAR TABELA EXTRA"), ColumnType::Text, 2)
      .col(QStringLiteral("ACESSAR TABELA PRODUTOS"), ColumnType::Text, 2)
      .col(QStringLiteral("Acrescentar Matéria Prima"), ColumnType::Bool)
      .col(QStringLiteral("LIMITE SERVICOS LUCRO REAL"), ColumnType::Double)
      .col(QStringLiteral("A RECEBER NO CAIXA"), ColumnType::Bool)
      .col(QStringLiteral("A PAGAR NO CAIXA"), ColumnType::Bool)
      .col(QStringLiteral("BALCAO NO CAIXA"), ColumnType::Bool)
      .col(QStringLiteral("PEDIDOS P1 NO CAIXA"), ColumnType::Bool)
      .col(QStringLiteral("retorno"), ColumnType::Int32)
      .col(QStringLiteral("linhas servico"), ColumnType::Text, 2)
      .col(QStringLiteral("linhas produtos"), ColumnType::Text, 2)
      .col(QStringLiteral("PIS"), ColumnType::Double)
      .col(QStringLiteral("COFINS"), ColumnType::Double)
      .col(QStringLiteral("CSLL"), ColumnType::Double)
      .col(QStringLiteral("Executar ao Iniciar"), ColumnType::Bool)
      .col(QStringLiteral("liberacao"), ColumnType::Text, 128)  // release passwords: Argon2id hashes
      .col(QStringLiteral("liberacao1"), ColumnType::Text, 128)
      .col(QStringLiteral("emailadmin"), ColumnType::Text, 250)
      .col(QStringLiteral("localuninfe"), ColumnType::Text, 255)
      .col(QStringLiteral("siteboleto"), ColumnType::Text, 250)
      .col(QStringLiteral("limiteretencao"), ColumnType::Double)
      .col(QStringLiteral("LUCROREAL"), ColumnType::Bool)
      .col(QStringLiteral("localizar"), ColumnType::Bool)
      .col(QStringLiteral("auditar email"), ColumnType::Bool)
      .col(QStringLiteral("reserva52"), ColumnType::Text, 50)
      .col(QStringLiteral("reserva53"), ColumnType::Text, 50)
      .col(QStringLiteral("numero nota"), ColumnType::Int32)
      .col(QStringLiteral("patrimonio"), ColumnType::Int32)
      .col(QStringLiteral("IRRF"), ColumnType::Double)
      .col(QStringLiteral("reter iss pf"), ColumnType::Bool)
      .col(QStringLiteral("tamanhonfe"), ColumnType::Int32)
      .col(QStringLiteral("reserva59"), ColumnType::Text, 50)
      .col(QStringLiteral("reserva60"), ColumnType::Text, 50)
      .col(QStringLiteral("reserva61"), ColumnType::Text, 50)
      .col(QStringLiteral("reserva62"), ColumnType::Text, 50)
      .col(QStringLiteral("reserva63"), ColumnType::Text, 50)
      .col(QStringLiteral("reserva64"), ColumnType::Text, 50)
      .col(QStringLiteral("reserva65"), ColumnType::Text, 50)
      .col(QStringLiteral("reserva66"), ColumnType::Text, 50)
      .col(QStringLiteral("liberaorc"), ColumnType::Bool)
      .col(QStringLiteral("reserva68"), ColumnType::Text, 50)
      .col(QStringLiteral("reserva69"), ColumnType::Text, 50)
      .col(QStringLiteral("reserva70"), ColumnType::Text, 50);
  common::linhaunica(multas)
      .seed(colunaspadrao(), {linhapadrao()})
      // A settings table found empty gets the same row.
      .reference(colunaspadrao(), QStringLiteral("1"), [] { return std::vector<QVariantList>{linhapadrao()}; })
      // The register writes back only what its user changed of the
      // settings it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("the program's settings, which the settings form rewrites"))
      .shared(QStringLiteral("the installation's settings, the same for every company"))
      .namedByNothing(QStringLiteral("a row of settings: nothing holds its key"));
  // The settings as staged for the fixed monthly quotes' separation.
  s.copy(QStringLiteral("SENHAS"), QStringLiteral("MULTAS"), QStringLiteral("mestre2"));

  // The ICMS figures of each state, one row per UF; readers that select
  // every column take ALICOTA ICMS as the third.
  s.table(QStringLiteral("mestre1"), QStringLiteral("ALICOTAS"))
      .col(QStringLiteral("ESTADO"), ColumnType::Text, 2)
      .notNull()
      .col(QStringLiteral("NOME DO ESTADO"), ColumnType::Text, 20)
      .col(QStringLiteral("ALICOTA ICMS"), ColumnType::Double)
      .col(QStringLiteral("Alic IcmsST"), ColumnType::Double)
      .col(QStringLiteral("FATOR"), ColumnType::Double)
      .col(QStringLiteral("CREDITO"), ColumnType::Double)
      .col(QStringLiteral("interestadual"), ColumnType::Double)
      .key({QStringLiteral("ESTADO")})
      // The register writes back only what its user changed of the state
      // it loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal(QStringLiteral("fiscal reference data its register corrects"))
      .shared(QStringLiteral("the states' rates every company's notes use"))
      .namedByNothing(QStringLiteral("reference data: the rows that use a code hold it as text, and keep it when the code goes"));

  // The running balance of each cash register, one row per register and
  // company. Rows of an earlier version may lack the CNPJ (so the pair is a
  // unique index, not the key): the register's next posting, or the CNPJ
  // adjustment, gives them the company's.
  s.table(QStringLiteral("mestre1"), QStringLiteral("saldos"))
      .col(QStringLiteral("id caixa"), ColumnType::Int32)
      .col(QStringLiteral("SALDO anterior"), ColumnType::Money)
      .col(QStringLiteral("saldo atual"), ColumnType::Money)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      // Rows stored twice keep the first, the one the posting read; each
      // posting rewrote both alike. No other row names one.
      .unique({QStringLiteral("id caixa"), QStringLiteral("cnpj")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a running total every posting rewrites from the cash book's movements"))
      .namedByNothing(QStringLiteral("a running total: nothing holds its key"));

  // Where each company's service invoices are printed: one row per CNPJ,
  // kept without points, slash or hyphen, as the print looks it up.
  s.table(QStringLiteral("SENHAS"), QStringLiteral("impressaonfse"))
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("cnpj"), ColumnType::Text, 20)
      .company()
      .col(QStringLiteral("endereconfe"), ColumnType::Memo)
      .col(QStringLiteral("subendereco"), ColumnType::Memo)
      // Rows stored twice keep the first, the one the print found first
      // and the tools refused a second beside; no other row names one.
      .unique({QStringLiteral("cnpj")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("addresses of web pages its users correct"))
      .namedByNothing(QStringLiteral("a row of settings or a user's choice: nothing holds its key"));

  declareTaxReformSchema(s);
  declareNfseEditionsSchema(s);
}

}  // namespace company
