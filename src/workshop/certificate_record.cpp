#include "workshop/certificate_record.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include "common/dates.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace workshop {
namespace {

bool vazio(const QString& s) { return s.trimmed().isEmpty(); }
bool datavalida(const QString& s) { return !vazio(s) && common::readDayMonthYear(s).has_value(); }

// A typed date as the database keeps it: the day at midnight; null when
// empty.
QVariant dia(const QString& s) {
  if (vazio(s)) return QVariant(QMetaType(QMetaType::QDate));
  const auto d = common::readDayMonthYear(s);
  return d ? QVariant(d->date()) : QVariant(QMetaType(QMetaType::QDate));
}

QString textodia(const QVariant& v) {
  if (db::isNull(v)) return {};
  return db::toDate(v).toString(QStringLiteral("dd/MM/yyyy"));
}

// The certificate columns and captions of the order's ORDEM row.
void atualizaordem(const db::Connection& bnc4, const QString& ordem, const Certificado& c) {
  bnc4.execute(
      QStringLiteral("UPDATE ORDEM SET certificado = ?, data = ?, [elaborado por] = ?, executante = ?, garantia = ?, "
                     "Dataexec = ?, local = ?, [Responsavel tecnico] = ?, [Responsavel bordo] = ?, frresp1 = ?, "
                     "frresp2 = ?, frresp3 = ?, frresp4 = ?, frresp5 = ? WHERE [NUMERO RETIRADA] = ?"),
      {c.numero, dia(c.data), c.elaboradopor, c.executante, dia(c.garantia), dia(c.dataexec), c.local, c.responsaveltecnico,
       c.responsavelbordo, c.frresp[0], c.frresp[1], c.frresp[2], c.frresp[3], c.frresp[4], ordem});
}

// The services of a unit, as one line's text within the 50 characters of
// its column: the services' full names, or their short names when the full
// ones would not fit (all five short names take 46).
QString servicosdaunidade(const db::RecordSet& rs) {
  struct Servico {
    const char* coluna;
    const char* nome;
    const char* curto;
  };
  static const Servico servicos[] = {{"INSPEÇAO", "INSPEÇÃO", "INSP."},
                                     {"RECARGA", "RECARGA", "RECARGA"},
                                     {"TESTE", "TESTE HIDROSTÁTICO", "TESTE HIDR."},
                                     {"PINTURA", "PINTURA", "PINTURA"},
                                     {"TROCA DE AGENTE", "TROCA DE AGENTE", "TROCA AGENTE"}};
  QStringList nomes, curtos;
  for (const Servico& s : servicos)
    if (db::toFlag(rs.value(QString::fromUtf8(s.coluna)))) {
      nomes << QString::fromUtf8(s.nome);
      curtos << QString::fromUtf8(s.curto);
    }
  const QString texto = nomes.join(QStringLiteral(" / "));
  return texto.size() <= 50 ? texto : curtos.join(u'/');
}

bool temlinha(const db::Connection& c, const QString& ordem, const QString& tipo, const QString& serie) {
  return c.scalar(QStringLiteral("SELECT COUNT(*) FROM mestre5.[certificado dados] WHERE [ordem retirada] = ? AND tipo = ? "
                                 "AND [numero serie] = ?"),
                  {ordem, tipo, serie})
             .toLongLong() > 0;
}

void inserelinha(const db::Connection& c, const LinhaCertificado& l) {
  c.execute(QStringLiteral("INSERT INTO mestre5.[certificado dados] ([ordem retirada], tipo, capacidade, [serviço], "
                           "[numero serie]) VALUES (?, ?, ?, ?, ?)"),
            {l.ordem, l.tipo.left(15), l.capacidade.left(10), l.servico.left(50), l.numeroserie.left(15)});
}

QString numero(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'g', 10); }

}  // namespace

QString legendapadrao(int i) {
  switch (i) {
    case 0:
      return QStringLiteral("ARMADOR/PROPRIETARIO/OUWNER:");
    case 1:
      return QStringLiteral("NOME DO NAVIO/SHIPING:");
    case 2:
      return QStringLiteral("Responsável de Bordo/Responsible of Edge:");
    default:
      return {};
  }
}

std::optional<FalhaCertificado> conferecertificado(const Certificado& c) {
  if (vazio(c.data)) return FalhaCertificado{QStringLiteral("Entre a data do certificado!!"), 1};
  if (!datavalida(c.data)) return FalhaCertificado{QStringLiteral("Data de Emissão Inválida!!"), 1};
  if (!datavalida(c.garantia)) return FalhaCertificado{QStringLiteral("Data de Garantia Inválida!!"), 5};
  if (!datavalida(c.dataexec)) return FalhaCertificado{QStringLiteral("Data de Execução Inválida!!"), 7};
  if (vazio(c.elaboradopor)) return FalhaCertificado{QStringLiteral("Entre o Nome do Responsável!!"), 2};
  if (vazio(c.numero)) return FalhaCertificado{QStringLiteral("Entre o Número do Certificado!!"), 0};
  return std::nullopt;
}

std::optional<Certificado> certificadodaordem(const db::Connection& bnc6, const QString& ordem) {
  const db::RecordSet rs = bnc6.query(
      QStringLiteral("SELECT numero, [elaborado por], executante, garantia, local, dataexec, [Responsavel tecnico], "
                     "[Responsavel bordo] FROM certificados WHERE [ordem servico] = ? ORDER BY data DESC, id DESC LIMIT 1"),
      {ordem});
  if (rs.count() == 0) return std::nullopt;
  Certificado c;
  c.numero = rs[0].text();
  c.elaboradopor = rs[1].text();
  c.executante = rs[2].text();
  c.garantia = textodia(rs.value(3));
  c.local = rs[4].text();
  c.dataexec = textodia(rs.value(5));
  c.responsaveltecnico = rs[6].text();
  c.responsavelbordo = rs[7].text();
  return c;
}

QString ultimocertificado(const db::Connection& bnc6) {
  const db::RecordSet rs = bnc6.query(QStringLiteral("SELECT numero FROM certificados ORDER BY id DESC LIMIT 1"));
  if (rs.count() == 0) return QStringLiteral("--");
  return rs[0].text();
}

QString contatoempresa(const db::Connection& bnc) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT CONTATO FROM mestre1.EMPRESA LIMIT 1"));
  return rs.count() == 0 ? QString() : rs[0].text();
}

ResultadoCertificado gravacertificado(const db::Connection& bnc6, const db::Connection& bnc4, const QString& ordem,
                                      const QString& usuario, const Certificado& c) {
  db::Transaction tr(bnc6.database());
  const db::RecordSet donos =
      bnc6.query(QStringLiteral("SELECT [ordem servico] FROM certificados WHERE numero = ? ORDER BY id"), {c.numero});
  ResultadoCertificado r;
  for (int i = 0; i < donos.count(); ++i) {
    const QString dono = db::toText(donos.valueAt(i, 0));
    if (dono.compare(ordem, Qt::CaseInsensitive) != 0) return {GravacaoCertificado::DeOutraOrdem, dono};
  }
  if (donos.count() == 0) {
    bnc6.execute(QStringLiteral("INSERT INTO certificados (numero, data, [elaborado por], usuario, [ordem servico], executante, "
                                "garantia, dataexec, local, [Responsavel tecnico], [Responsavel bordo]) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {c.numero, dia(c.data), c.elaboradopor, usuario, ordem, c.executante, dia(c.garantia), dia(c.dataexec), c.local,
                  c.responsaveltecnico, c.responsavelbordo});
    atualizaordem(bnc4, ordem, c);
    r.como = GravacaoCertificado::Inserido;
  } else {
    atualizaordem(bnc4, ordem, c);
    bnc6.execute(QStringLiteral("UPDATE certificados SET data = ?, [elaborado por] = ?, executante = ?, garantia = ?, "
                                "dataexec = ?, local = ?, [Responsavel tecnico] = ?, [Responsavel bordo] = ? WHERE numero = ?"),
                 {dia(c.data), c.elaboradopor, c.executante, dia(c.garantia), dia(c.dataexec), c.local, c.responsaveltecnico,
                  c.responsavelbordo, c.numero});
    r.como = GravacaoCertificado::Alterado;
  }
  tr.commit();
  return r;
}

std::optional<FalhaCertificado> conferelinha(const LinhaCertificado& l) {
  if (l.tipo.isEmpty()) return FalhaCertificado{QStringLiteral("Entre o Tipo"), 0};
  if (l.capacidade.isEmpty()) return FalhaCertificado{QStringLiteral("Entre a Capacidade"), 1};
  if (l.servico.isEmpty()) return FalhaCertificado{QStringLiteral("Entre o Serviço Executado"), 2};
  if (l.numeroserie.isEmpty()) return FalhaCertificado{QStringLiteral("Entre o Número de Série"), 3};
  return std::nullopt;
}

void lancalinha(const db::Connection& bnc6, const LinhaCertificado& l) { inserelinha(bnc6, l); }

void excluilinha(const db::Connection& bnc6, qint64 id) {
  bnc6.execute(QStringLiteral("DELETE FROM mestre5.[certificado dados] WHERE id = ?"), {id});
}

QString consultalinhas() {
  return QStringLiteral(
      "SELECT id, [ordem retirada], tipo, capacidade, [serviço], [numero serie] FROM mestre5.[certificado dados] "
      "WHERE [ordem retirada] = ? ORDER BY id");
}

void envialinhasunidades(const db::Connection& bnc4, const QString& ordem, bool aprovados) {
  db::RecordSet rs = bnc4.query(QStringLiteral("SELECT * FROM mestre3.[NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? %1 ORDER BY INDICE")
                                    .arg(aprovados ? QStringLiteral("AND APROVADO = TRUE") : QString()),
                                {ordem});
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    LinhaCertificado l;
    l.ordem = ordem;
    l.tipo = db::toText(rs.value(QStringLiteral("TIPO"))).left(15);
    const QVariant cap = rs.value(QStringLiteral("CAPACIDADE NORMAL"));
    l.capacidade =
        db::isNull(cap) ? QString() : numero(db::toDouble(cap)) + u' ' + db::toText(rs.value(QStringLiteral("UNIDADE")));
    l.capacidade = l.capacidade.trimmed();
    l.servico = servicosdaunidade(rs);
    l.numeroserie = db::toText(rs.value(QStringLiteral("NUMERO NO CLIENTE"))).left(15);
    if (!temlinha(bnc4, ordem, l.tipo, l.numeroserie)) inserelinha(bnc4, l);
  }
}

void envialinhasmangueiras(const db::Connection& bnc5, const QString& ordem, bool aprovados) {
  db::RecordSet rs =
      bnc5.query(QStringLiteral("SELECT IDENTIFICACAO, DIAMETRO, [COMPRIMENTO NOMINAL], TIPO FROM mestre4.[TESTE DE MANGUEIRA] "
                                "WHERE OSNUMERO = ? %1 ORDER BY IDENTIFICACAO")
                     .arg(aprovados ? QStringLiteral("AND [RESULTADO FINAL APROV] = TRUE") : QString()),
                 {ordem});
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    LinhaCertificado l;
    l.ordem = ordem;
    l.tipo = QStringLiteral("MANGUEIRA");
    l.capacidade = (numero(db::toDouble(rs.value(1))) + u'"' + u'x' + numero(db::toDouble(rs.value(2))) + u'm').left(10);
    l.servico = QStringLiteral("INSPEÇÃO E TESTE HIDROSTÁTICO");
    l.numeroserie = db::toText(rs.value(0)).left(15);
    if (!temlinha(bnc5, ordem, l.tipo, l.numeroserie)) inserelinha(bnc5, l);
  }
}

void exportacertificado(const db::Connection& bnc6, const QString& ordem) {
  bnc6.execute(QStringLiteral("DELETE FROM mestre2.ORDEM"));
  bnc6.execute(QStringLiteral("DELETE FROM mestre2.[certificado dados]"));
  const QString ordemcols = db::columnList(db::declaredTable(QStringLiteral("mestre3"), QStringLiteral("ORDEM")));
  bnc6.execute(QStringLiteral("INSERT INTO mestre2.ORDEM (%1) SELECT %1 FROM mestre3.ORDEM WHERE [NUMERO RETIRADA] = ? "
                              "AND COALESCE([producao p1], FALSE) = FALSE")
                   .arg(ordemcols),
               {ordem});
  bnc6.execute(QStringLiteral("INSERT INTO mestre2.[certificado dados] ([ordem retirada], tipo, capacidade, [serviço], "
                              "[numero serie]) SELECT [ordem retirada], tipo, capacidade, [serviço], [numero serie] "
                              "FROM mestre5.[certificado dados] WHERE [ordem retirada] = ? ORDER BY id"),
               {ordem});
}

}  // namespace workshop
