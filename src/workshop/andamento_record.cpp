#include "workshop/andamento_record.h"

#include <QStringList>

#include "common/dates.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "workshop/order_record.h"

namespace workshop {

namespace {

// An order of the main production line (a null line counts as the main one).
const char* const kLinhaPrincipal = "COALESCE([producao p1], FALSE) = FALSE";

QVariant valordata(const QString& texto) {
  const std::optional<QDateTime> d = datadacaixa(texto);
  return d ? QVariant(*d) : QVariant(QMetaType(QMetaType::QDateTime));
}

}  // namespace

const std::array<ColunaAndamento, 54>& colunasandamento() {
  static const std::array<ColunaAndamento, 54> colunas{{
      {1, "Triagem", false},
      {2, "Data Triagem", true},
      {3, "Remocao rotulos", false},
      {4, "Data Remocao", true},
      {5, "marcacao", false},
      {6, "data marcacao", true},
      {7, "Rastreabilidade", false},
      {8, "data rastreabilidade", true},
      {9, "TESTE Baixa", false},
      {10, "data baxia", true},
      {11, "Teste alta", false},
      {12, "data teste alta", true},
      {13, "PINTURA", false},
      {14, "LIBERADO PNT", true},
      {15, "RECARGA CO2", false},
      {16, "data co2", true},
      {17, "recarga ABC", false},
      {18, "data abc", true},
      {19, "recarga BC", false},
      {20, "data bc", true},
      {21, "recarga AP", false},
      {22, "data ap", true},
      {23, "Recarga Esa", false},
      {24, "data ESa", true},
      {25, "INSPECAO", false},
      {26, "LIBERADO INSP", true},
      {27, "V INTERNA", false},
      {28, "LIBERADO VINT", true},
      {33, "V EXTERNA", false},
      {34, "LIBERADO EXTER", true},
      {35, "V ROSCAS", false},
      {36, "LIBERADO ROSC", true},
      {37, "DECAPAGEM", false},
      {38, "LIBERADO DEC", true},
      {39, "FOSFATIZACAO", false},
      {40, "LIBERADO FOS", true},
      {41, "PINTURA INTERNA", false},
      {42, "LIBERADO PNTINT", true},
      {43, "TESTE DESCARGA", false},
      {44, "LIBERADO DESC", true},
      {45, "SECAGEM INTERNA", false},
      {46, "LIBERADO INT", true},
      {47, "TESTE ESTANQUEIDADE", false},
      {48, "LIBERADO EST", true},
      {49, "Pressurizacao", false},
      {50, "data press", true},
      {51, "selagem", false},
      {52, "data selo", true},
      {53, "INSPECAO FINAL", false},
      {54, "LIBERADO FIN", true},
      {55, "expedicao", false},
      {56, "data expedicao", true},
      {57, "DATA ENTREGA", true},
      {29, "DATA FINALIZACÃO", true},
  }};
  return colunas;
}

std::optional<QDateTime> datadacaixa(const QString& texto) {
  if (texto.trimmed().isEmpty()) return std::nullopt;
  return common::readDayMonthYear(texto);
}

bool temandamento(const db::Connection& bnc4, const QString& numero) {
  return db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {numero})) > 0;
}

bool ordemcadastrada(const db::Connection& bnc4, const QString& numero) {
  return db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero})) > 0;
}

AndamentoGravado gravaregistroandamento(const db::Connection& bnc4, const db::Connection& bnc6, const db::Connection& bnc,
                                        const CaixasAndamento& t, bool saidaunidades) {
  const QString& numero = t[CaixaOrdem];
  const std::optional<QDateTime> finalizacao = datadacaixa(t[CaixaFinalizacao]);
  AndamentoGravado g;
  QString regiao;  // the client's region, for a main-line order
  int linha = 80;
  try {
    db::Transaction tx(bnc4.database());
    const QVariant id = bnc4.scalar(QStringLiteral("SELECT MIN(id) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {numero});

    linha = 230;
    QStringList colunas;
    db::Params valores;
    for (const ColunaAndamento& c : colunasandamento()) {
      colunas << QStringLiteral("[%1]").arg(QString::fromUtf8(c.coluna));
      valores << (c.data ? valordata(t[c.caixa]) : QVariant(t[c.caixa]));
    }
    colunas << QStringLiteral("regiao") << QStringLiteral("[NUMERO RETIRADA]");
    valores << QString() << numero;

    linha = 790;
    if (db::isNull(id)) {
      const QStringList marcas(colunas.size(), QStringLiteral("?"));
      bnc4.execute(QStringLiteral("INSERT INTO ANDAMENTO (%1) VALUES (%2)")
                       .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   valores);
    } else {
      bnc4.execute(QStringLiteral("UPDATE ANDAMENTO SET %1 = ? WHERE id = ?").arg(colunas.join(QStringLiteral(" = ?, "))),
                   valores + db::Params{id});
    }

    linha = 800;
    const bool principal =
        db::toInteger(bnc4.scalar(
            QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE %1 AND [NUMERO RETIRADA] = ?").arg(QLatin1String(kLinhaPrincipal)),
            {numero})) > 0;
    if (principal) {
      linha = 840;
      bnc4.execute(QStringLiteral("UPDATE ORDEM SET [DATA FINALIZACAO] = ? WHERE %1 AND [NUMERO RETIRADA] = ?")
                       .arg(QLatin1String(kLinhaPrincipal)),
                   {valordata(t[CaixaFinalizacao]), numero});
      linha = 870;
      db::RecordSet cliente = bnc.query(
          QStringLiteral("SELECT [codigo antigo], EMPRESAVELMORA FROM [CADASTRO DE CLIENTES] WHERE [codigo do cliente] = ?"),
          {numero.left(5)});
      if (!cliente.eof()) {
        regiao = cliente[0].text();
        g.transferir = !cliente[1].isNull();
      }
      if (finalizacao && saidaunidades) {
        linha = 960;
        bnc4.execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [DATA SAIDA] = ? WHERE [ORDEM RETIRADA] = ?"),
                     {*finalizacao, numero});
      }
    }

    if (!regiao.isEmpty()) {
      linha = 1010;
      bnc4.execute(QStringLiteral("UPDATE ANDAMENTO SET regiao = ? WHERE [NUMERO RETIRADA] = ?"), {regiao, numero});
    }
    if (finalizacao) {
      linha = 1040;
      bnc4.execute(QStringLiteral("UPDATE ORDEM SET [DATA FINALIZACAO] = ? WHERE [NUMERO RETIRADA] = ?"), {*finalizacao, numero});
      linha = 1050;
      bnc6.execute(QStringLiteral("UPDATE selos SET [data finalizacao] = ? WHERE os = ?"), {*finalizacao, numero});
    }
    if (const std::optional<QDateTime> triagem = datadacaixa(t[CaixaTriagem])) {
      linha = 1080;
      bnc4.execute(QStringLiteral("UPDATE ORDEM SET TRIAGEM = ? WHERE [NUMERO RETIRADA] = ?"), {*triagem, numero});
    }
    if (const std::optional<QDateTime> entrega = datadacaixa(t[CaixaEntrega])) {
      linha = 1110;
      bnc4.execute(QStringLiteral("UPDATE ORDEM SET [DATA ENTREGA] = ? WHERE [NUMERO RETIRADA] = ?"), {*entrega, numero});
    }
    tx.commit();
    return g;
  } catch (const platform::NumberedError& e) {
    throw ErroNaLinha(e.number(), e.description(), linha);
  } catch (const std::exception& e) {
    throw ErroNaLinha(5, QString::fromUtf8(e.what()), linha);
  }
}

}  // namespace workshop
