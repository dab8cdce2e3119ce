#include "mail/mail_encoding.h"

#include <QFile>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include "platform/file_error.h"
#include "mail/clssendmail.h"

namespace mail {

namespace {

constexpr char Alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// The uuencode character of a 6-bit value: code v + 32, "`" for 0.
char caracteruu(int v) { return v == 0 ? '`' : char(v + 32); }

// The top-level names a domain's last label is looked up in.
const QString& dominiosdetopo() {
  static const QString lista = QStringLiteral(
      "AERO BIZ COM COOP EDU GOV INFO INT MIL MUSEUM NAME NET ORG PRO AC AD AE AF AG AI AL AM AN AO AQ AR AS AT AU AW AZ "
      "BA BB BD BE BF BG BH BI BJ BM BN BO BR BS BT BV BW BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CX CY CZ DE "
      "DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO FR GA GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM "
      "HN HR HT HU ID IE IL IM IN IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU "
      "LV LY MA MC MD MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE "
      "PF PG PH PK PL PM PN PR PS PT PW PY QA RE RO RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR ST SV SY SZ TC TD "
      "TF TG TH TJ TK TM TN TO TP TR TT TV TW TZ UA UG UK UM US UY UZ VA VC VE VG VI VN VU WF WS YE YT YU ZA ZM ZW");
  return lista;
}

}  // namespace

QByteArray codificabase64(const QByteArray& bytes) {
  const qsizetype n = bytes.size();
  const qsizetype grupos = (n + 2) / 3;
  const qsizetype linhas = grupos == 0 ? 1 : (grupos + 18) / 19;
  QByteArray out(grupos * 4 + linhas * 2, Qt::Uninitialized);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
  char* o = out.data();
  for (qsizetype g = 0; g < grupos; ++g) {
    if (g > 0 && g % 19 == 0) {
      *o++ = '\r';
      *o++ = '\n';
    }
    const qsizetype i = g * 3;
    const unsigned b0 = in[i];
    const unsigned b1 = i + 1 < n ? in[i + 1] : 0;
    const unsigned b2 = i + 2 < n ? in[i + 2] : 0;
    o[0] = Alfabeto[b0 >> 2];
    o[1] = Alfabeto[((b0 & 3) << 4) | (b1 >> 4)];
    o[2] = i + 1 < n ? Alfabeto[((b1 & 15) << 2) | (b2 >> 6)] : '=';
    o[3] = i + 2 < n ? Alfabeto[b2 & 63] : '=';
    o += 4;
  }
  *o++ = '\r';
  *o++ = '\n';
  return out;
}

QString clsSendMail::DecodeBase64String(const QString& str2Decode) {
  const QByteArray alfabeto(Alfabeto);
  QByteArray out;
  for (qsizetype g = 0; g < str2Decode.size(); g += 4) {
    int v[4] = {0, 0, 0, 0};
    int contadas = 4;
    for (int j = 0; j < 4; ++j) {
      if (g + j >= str2Decode.size()) continue;  // past the end: value 0
      const QChar c = str2Decode[g + j];
      if (c == u'=') {
        contadas = j;
        break;
      }
      const qsizetype pos = c.unicode() < 128 ? alfabeto.indexOf(char(c.unicode())) : -1;
      if (pos < 0 || pos >= 64) return QString();
      v[j] = int(pos);
    }
    const char b[3] = {char(v[0] * 4 + ((v[1] >> 4) & 3)), char((v[1] & 15) * 16 + ((v[2] >> 2) & 15)),
                       char((v[2] & 3) * 64 + v[3])};
    if (contadas > 1) out.append(b, contadas - 1);
  }
  return QString::fromLatin1(out);
}

QByteArray codificalinhauu(const QByteArray& bytes) {
  const qsizetype n = bytes.size();
  if (n > 63) return QByteArray();
  QByteArray out(1, caracteruu(int(n)));
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
  for (qsizetype i = 0; i < n; i += 3) {
    const qsizetype tam = std::min<qsizetype>(3, n - i);  // a short last group is completed with zeros
    const unsigned b0 = in[i];
    const unsigned b1 = tam > 1 ? in[i + 1] : 0;
    const unsigned b2 = tam > 2 ? in[i + 2] : 0;
    const int v[4] = {int(b0 >> 2), int(((b0 & 3) << 4) | (b1 >> 4)), int(((b1 & 15) << 2) | (b2 >> 6)), int(b2 & 63)};
    for (const int x : v) out += caracteruu(x);
  }
  return out;
}

QString declaracharset(const QString& html, const QString& charset) {
  static const QRegularExpression meta(QStringLiteral("(<meta[^>]*charset[ \\t]*=[ \\t\"]*)([^<> \\r\\n\"]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
  QString r = html;
  return r.replace(meta, QStringLiteral("\\1") + charset);
}

bool oitobits(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() > 126) return true;
  return false;
}

QString codificacabecalho(const QString& text, bool quoted) {
  QString t = text;
  t.replace(u'\r', u' ').replace(u'\n', u' ');
  if (!oitobits(t)) return quoted ? u'"' + t + u'"' : t;
  QStringList palavras;
  for (qsizetype i = 0; i < t.size(); i += 42)
    palavras << QStringLiteral("=?ISO-8859-1?B?") + QString::fromLatin1(t.mid(i, 42).toLatin1().toBase64()) +
                    QStringLiteral("?=");
  return palavras.join(QStringLiteral("\r\n\t"));
}

QString preparatexto(const QString& text) {
  if (text.isEmpty()) return text;
  // The text's own line break; a text of one line is broken with CR LF.
  const QString estilo = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n")
                         : text.contains(u'\r')               ? QStringLiteral("\r")
                         : text.contains(u'\n')               ? QStringLiteral("\n")
                                                              : QString();
  const QString quebra = estilo.isEmpty() ? QStringLiteral("\r\n") : estilo;
  QStringList saida;
  for (const QString& linha : estilo.isEmpty() ? QStringList{text} : text.split(estilo)) {
    QString resto = linha;
    QString feita;
    while (resto.size() > 998) {
      const qsizetype espaco = resto.lastIndexOf(u' ', 997);
      const qsizetype corte = espaco >= 0 ? espaco + 1 : 998;
      feita += resto.left(corte) + quebra;
      resto = resto.mid(corte);
    }
    saida << feita + resto;
  }
  return saida.join(quebra);
}

bool trocaimagenscid(QString& corpo, QList<AnexoEnvio>& anexos) {
  bool trocou = false;
  for (AnexoEnvio& a : anexos) {
    const QString& f = a.nome;
    if (f.isEmpty()) continue;
    qsizetype de = 0;
    for (qsizetype p; (p = corpo.indexOf(f, de, Qt::CaseInsensitive)) >= 0;) {
      de = p + f.size();
      const qsizetype abre = corpo.lastIndexOf(u'<', p);
      if (abre < 0) continue;
      const qsizetype fecha = corpo.indexOf(u'>', abre);
      if (fecha < 0 || fecha <= p) continue;  // not inside a tag
      // The attribute's "=" must stand inside the same tag, or the cut would
      // take the tag's own start away.
      const qsizetype igual = corpo.lastIndexOf(u'=', p);
      if (igual < abre) continue;
      const qsizetype aspa = corpo.indexOf(u'"', igual);
      const qsizetype corte = aspa >= 0 && aspa < p ? aspa : igual;
      const QString cid = QStringLiteral("cid:") + f;
      corpo.replace(corte + 1, p + f.size() - (corte + 1), cid);
      a.embutido = true;
      trocou = true;
      de = corte + 1 + cid.size();
    }
  }
  return trocou;
}

QString clsSendMail::GetContentType(const QString& strFile, const QString& strDefault) {
  const qsizetype ponto = strFile.lastIndexOf(u'.');
  if (ponto < 0) return strDefault;
  const QString extensao = strFile.mid(ponto);
  if (extensao.size() < 2 || extensao.contains(u'/') || extensao.contains(u'\\')) return strDefault;
  const QMimeType tipo = QMimeDatabase().mimeTypeForFile(QStringLiteral("a") + extensao, QMimeDatabase::MatchExtension);
  return tipo.isValid() && !tipo.isDefault() ? tipo.name() : strDefault;
}

QString zonadata(const QDateTime& agora) {
  const int minutos = agora.offsetFromUtc() / 60;
  return QStringLiteral("%1%2%3")
      .arg(minutos < 0 ? QStringLiteral("-") : QStringLiteral("+"))
      .arg(std::abs(minutos) / 60, 2, 10, QLatin1Char('0'))
      .arg(std::abs(minutos) % 60, 2, 10, QLatin1Char('0'));
}

QString datamensagem(const QDateTime& agora, const QString& zona) {
  static const char* const dias[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QDate d = agora.date();
  return QStringLiteral("%1, %2 %3 %4 %5 %6")
      .arg(QLatin1String(dias[d.dayOfWeek() % 7]))
      .arg(d.day())
      .arg(QLatin1String(meses[d.month() - 1]))
      .arg(d.year())
      .arg(agora.time().toString(QStringLiteral("HH:mm:ss")), zona);
}

QString geraidmensagem(const QDateTime& agora, const QString& host) {
  QString id = agora.toUTC().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + u'.';
  for (int i = 0; i < 20; ++i) id += QLatin1Char(Alfabeto[QRandomGenerator::global()->bounded(61)]);
  return id + u'@' + host;
}

bool enderecoseguro(const QString& text) {
  for (const QChar c : text)
    if (c == u'\r' || c == u'\n' || c == QChar(0) || c == u'<' || c == u'>') return false;
  return true;
}

bool enderecoipvalido(const QString& text) {
  const QStringList partes = text.split(u'.');
  if (partes.size() != 4) return false;
  for (qsizetype i = 0; i < 4; ++i) {
    bool ok = false;
    const QString p = partes[i].trimmed();
    const int v = p.toInt(&ok);
    if (!ok || p.isEmpty() || v < 0 || v > (i == 0 ? 239 : 255)) return false;
  }
  return true;
}

bool dominiovalido(const QString& text) {
  const QString t = text.trimmed().toUpper();
  if (t.isEmpty()) return false;
  if (enderecoipvalido(t)) return true;
  const QStringList rotulos = t.split(u'.');
  return rotulos.size() >= 2 && dominiosdetopo().contains(rotulos.last());
}

bool clsSendMail::IsValidEmailAddress(const QString& AddressString) {
  const QStringList partes = AddressString.split(u'@');
  return partes.size() == 2 && enderecoseguro(AddressString) && dominiovalido(partes[1]);
}

bool enviaanexo(const QString& caminho, int modo, const std::function<bool(const QByteArray&)>& escreve, QString& falha) {
  falha.clear();
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    falha = platform::fileErrorText(f);
    return false;
  }
  qint64 restam = f.size();
  const qint64 parte = modo == 0 ? 11400 : 45 * 50;
  while (restam > 0 && (modo == 0 || modo == 1)) {
    const QByteArray bloco = f.read(std::min(parte, restam));
    if (bloco.isEmpty()) {
      falha = platform::fileErrorText(f);
      return false;
    }
    restam -= bloco.size();
    QByteArray texto;
    if (modo == 0) {
      texto = codificabase64(bloco);
    } else {
      for (qsizetype i = 0; i < bloco.size(); i += 45) texto += codificalinhauu(bloco.mid(i, 45)) + "\r\n";
    }
    if (!escreve(texto)) return false;
  }
  return true;
}

}  // namespace mail
