/*
 * Builds the Anexo O seal report as semicolon-separated text and saves it. leanexoo reads the
 * production rows; textoanexoo puts the head, one line for each row and the totals together and
 * encodes them; nomeanexoo and gravaanexoo name and store the result, while modeloanexoo looks up
 * anexo_o.xls on its own. Head numbers and seal ends pass through one strict parser, so a text
 * that is no whole number leaves a gap rather than raising an error.
 */
#include "workshop/anexo_o_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "platform/file_error.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/win/windows1252.h"

namespace workshop {

namespace {

// A whole number as typed: an optional sign and digits, blanks around it.
std::optional<qint64> numero(const QString& texto) {
  const QString t = texto.trimmed();
  int i = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
  // Eighteen digits always fit in a qint64, whose limit has nineteen, so the conversion cannot
  // overflow; a sign with no digits is refused here too.
  if (t.size() <= i || t.size() - i > 18) return std::nullopt;
  for (int k = i; k < t.size(); ++k)
    if (t[k] < u'0' || t[k] > u'9') return std::nullopt;
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  return ok ? std::optional<qint64>(v) : std::nullopt;
}

// A number of the head: a blank before one that is not negative, the sign
// before one that is; nothing for a text that is no number.
QString formadonumero(const QString& texto) {
  const auto v = numero(texto);
  if (!v) return {};
  // Printed from the value, so "007" comes out as 7 after the blank.
  return *v < 0 ? QString::number(*v) : u' ' + QString::number(*v);
}

// A count of the order line: its digits, nothing when null.
QString digitos(const QVariant& v) { return db::isNull(v) ? QString() : QString::number(db::toInteger(v)); }

QString texto(const QVariant& v) { return db::isNull(v) ? QString() : db::toText(v); }

// The day, and its time when it is not midnight.
QString dia(const QVariant& v) {
  if (db::isNull(v)) return {};
  const QDateTime d = db::toDateTime(v);
  // A value that is no date is shown as its stored text.
  if (!d.isValid()) return texto(v);
  QString s = d.date().toString(QStringLiteral("dd/MM/yyyy"));
  if (d.time() != QTime(0, 0)) s += d.time().toString(QStringLiteral(" HH:mm:ss"));
  return s;
}

// The seals of the order's range, when both ends are numbers.
std::optional<qint64> selosdafaixa(const QVariant& inicial, const QVariant& final) {
  const auto i = numero(texto(inicial));
  const auto f = numero(texto(final));
  if (!i || !f) return std::nullopt;
  // Both ends count: 100 to 149 is 50 seals, and equal ends are 1.
  return *f - *i + 1;
}

}  // namespace

QList<LinhaAnexoO> leanexoo(const db::Connection& bnc4) {
  // The order of the columns is a contract with v(0) to v(11) and, through them, with the field
  // order of LinhaAnexoO.
  const db::RecordSet rs = bnc4.query(
      QStringLiteral("SELECT DATA, [ORDEM RETIRADA], [NOTA FISCAL], BC, ABC, CO2, AP, ESA, TOTAL, [SELO INICIAL], [SELO FINAL], "
                     "[NUMERO ORDEM] FROM [QUANTIDADE DE PRODUCAO] ORDER BY [ORDEM RETIRADA]"));
  QList<LinhaAnexoO> linhas;
  linhas.reserve(rs.count());
  for (int r = 0; r < rs.count(); ++r) {
    const auto v = [&](int c) {
      const QVariant x = rs.valueAt(r, c);
      return db::isNull(x) ? QVariant() : x;
    };
    linhas.push_back({v(0), texto(v(1)), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10), v(11)});
  }
  return linhas;
}

QByteArray textoanexoo(const CabecalhoAnexoO& c, const QList<LinhaAnexoO>& linhas) {
  QStringList l;
  l << QStringLiteral(";;; Periodo: ") + c.datainicial + QStringLiteral(" a ") + c.datafinal + u';';
  l << QStringLiteral("Razão Social:; ") + c.nomeempresa + u';';
  l << QStringLiteral("CNPJ;") + c.cnpj + QStringLiteral(";;REGISTRO DCF  Nº ;") + c.certificado + u';';
  const QString sequencial = QStringLiteral("Numeração sequencial ;Inicial ;");
  l << sequencial + formadonumero(c.penultimainicial) + QStringLiteral(";; Final;") + formadonumero(c.penultimafinal) + u';';
  l << sequencial + formadonumero(c.ultimainicial) + QStringLiteral(";; Final;") + formadonumero(c.ultimafinal) + u';';
  l << QStringLiteral("Numeração sequencial de Selos em estoque;;Inicial; ") + formadonumero(c.estoqueinicial) +
           QStringLiteral(";; Final;") + formadonumero(c.estoquefinal) + u';';
  l << QStringLiteral("Quantidade de Selos Inutilizados;;") + formadonumero(c.inutilizados) + u';';
  l << QStringLiteral(
      "Dia;Ordem de Serviço - OS;Número da Nota Fiscal;BC;ABC;CO2;AP;Esa;Total selos OS;Inicial;Final;Total por Nº Seq;"
      "Nº Ordem Seq");

  // `total` adds the stored TOTAL column and `selos` the ranges, so a line with TOTAL 50 and seals
  // 100 to 148 adds 50 to one and 49 to the other.
  qint64 bc = 0, abc = 0, co2 = 0, ap = 0, esa = 0, total = 0, selos = 0;
  for (const LinhaAnexoO& o : linhas) {
    bc += db::toInteger(o.bc);
    abc += db::toInteger(o.abc);
    co2 += db::toInteger(o.co2);
    ap += db::toInteger(o.ap);
    esa += db::toInteger(o.esa);
    total += db::toInteger(o.total);
    const auto faixa = selosdafaixa(o.seloinicial, o.selofinal);
    if (faixa) selos += *faixa;
    // Thirteen cells in the order of the thirteen headings above; a cell added to one needs its
    // place in the other. The last four start with a blank even when empty.
    l << QStringList{dia(o.data),
                     QStringLiteral("OS: ") + o.ordem,
                     texto(o.nota),
                     digitos(o.bc),
                     digitos(o.abc),
                     digitos(o.co2),
                     digitos(o.ap),
                     digitos(o.esa),
                     digitos(o.total),
                     u' ' + texto(o.seloinicial),
                     u' ' + texto(o.selofinal),
                     u' ' + (faixa ? QString::number(*faixa) : QString()),
                     u' ' + texto(o.numeroordem)}
             .join(u';');
  }
  // The three semicolons put the first total in the fourth column, under BC.
  l << QStringLiteral("Total de selos por tipo de extintor;;;") + QStringList{QString::number(bc),  QString::number(abc),
                                                                              QString::number(co2), QString::number(ap),
                                                                              QString::number(esa), QString::number(total)}
                                                                      .join(QStringLiteral("; "));
  l << QStringLiteral("Total geral de selos utilizados;;;") + QString::number(selos);

  QByteArray saida;
  for (const QString& linha : l) saida += win::toWindows1252(linha) + QByteArrayLiteral("\r\n");
  return saida;
}

// The days from 1 to 31 March 2024 give anexo_o010324a310324.csv.
QString nomeanexoo(const QDate& inicio, const QDate& fim) {
  return QStringLiteral("anexo_o") + inicio.toString(QStringLiteral("ddMMyy")) + u'a' + fim.toString(QStringLiteral("ddMMyy")) +
         QStringLiteral(".csv");
}

std::optional<QString> modeloanexoo(const QString& pastadocumentos) {
  const QDir pasta(pastadocumentos);
  // Goes through the listing instead of testing one path, so that ANEXO_O.XLS is found on a file
  // system that tells case apart; a folder that does not exist lists nothing.
  for (const QFileInfo& f : pasta.entryInfoList(QDir::Files | QDir::Readable))
    if (f.fileName().compare(QLatin1String("anexo_o.xls"), Qt::CaseInsensitive) == 0) return f.filePath();
  return std::nullopt;
}

// QSaveFile writes to a temporary file and replaces the target only at the commit, so a failed
// write leaves an earlier file whole. Nothing returned means success; a text is the error.
std::optional<QString> gravaanexoo(const QString& caminho, const QByteArray& conteudo) {
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) return platform::fileErrorText(f);
  if (f.write(conteudo) != conteudo.size()) {
    // Taken before the cancel, which sets an error of its own.
    const QString erro = platform::fileErrorText(f);
    f.cancelWriting();
    return erro;
  }
  if (!f.commit()) return platform::fileErrorText(f);
  return std::nullopt;
}

}  // namespace workshop
