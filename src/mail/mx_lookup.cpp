#include "mail/mx_lookup.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUdpSocket>
#include <algorithm>

#include "common/installation.h"
#include "platform/numbered_error.h"

namespace mail {

namespace {

constexpr int ErroMX = 20000;
constexpr int TamanhoResposta = 2048;
constexpr quint16 TipoMX = 15;

struct Configuracao {
  ConsultaMX instalada;
  QString servidoresinstalacao;
  QString arquivoresolver = QStringLiteral("/etc/resolv.conf");
  int espera = 5000;
};

Configuracao& configuracao() {
  static Configuracao c;
  return c;
}

[[noreturn]] void falha(const char* texto) { throw platform::NumberedError(ErroMX, QString::fromLatin1(texto)); }
[[noreturn]] void falharecepcao() { falha("Problem receiving MX query"); }

quint16 le16(const QByteArray& r, int pos) {
  return quint16((quint8(r[pos]) << 8) | quint8(r[pos + 1]));
}

QStringList pedacos(const QString& texto) {
  static const QRegularExpression separador(QStringLiteral("[,\\s]+"));
  return texto.split(separador, Qt::SkipEmptyParts);
}

// The resolver configuration's servers and domain ("domain", else the first
// name of "search").
void leresolver(QStringList& servidores, QString& dominio) {
  QFile f(configuracao().arquivoresolver);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  QString busca;
  while (!f.atEnd()) {
    const QStringList campos = pedacos(QString::fromLatin1(f.readLine(4096)));
    if (campos.size() < 2) continue;
    if (campos[0] == QLatin1String("nameserver")) servidores << campos[1];
    if (campos[0] == QLatin1String("domain")) dominio = campos[1];
    if (campos[0] == QLatin1String("search") && busca.isEmpty()) busca = campos[1];
  }
  if (dominio.isEmpty()) dominio = busca;
}

QString ultimosdoisrotulos(const QString& nome) {
  const QStringList rotulos = nome.split(QLatin1Char('.'), Qt::SkipEmptyParts);
  return rotulos.size() < 2 ? nome : rotulos[rotulos.size() - 2] + QLatin1Char('.') + rotulos.last();
}

// "host" or "host:port" as the address and port asked.
bool enderecodoservidor(const QString& servidor, QHostAddress& endereco, quint16& porta) {
  QString host = servidor;
  porta = 53;
  const qsizetype dois = servidor.lastIndexOf(QLatin1Char(':'));
  if (dois > 0 && servidor.count(QLatin1Char(':')) == 1) {
    bool ok = false;
    const uint p = servidor.mid(dois + 1).toUInt(&ok);
    if (!ok || p == 0 || p > 65535) return false;
    porta = quint16(p);
    host = servidor.left(dois);
  }
  if (endereco.setAddress(host)) return true;
  for (const QHostAddress& a : QHostInfo::fromName(host).addresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol) {
      endereco = a;
      return true;
    }
  return false;
}

QByteArray mensagemdeconsulta(quint16 id, const QByteArray& nome) {
  QByteArray q;
  q.append(char(id >> 8)).append(char(id & 0xFF));
  q.append(char(1)).append(char(0));                   // recursion desired
  q.append("\0\1\0\0\0\0\0\0", 8);                     // one question
  q.append(nome).append(char(0));
  q.append("\0\17\0\1", 4);                            // MX, IN
  return q;
}

// The reply answers this query: its ID, the response flag and the question.
bool respondeaconsulta(const QByteArray& r, const QByteArray& consulta) {
  if (r.size() < 12 || r.left(2) != consulta.left(2) || !(quint8(r[2]) & 0x80)) return false;
  if (le16(r, 4) != 1) return false;
  const QByteArray pergunta = consulta.mid(12);
  return r.size() >= 12 + pergunta.size() && r.mid(12, pergunta.size()).compare(pergunta, Qt::CaseInsensitive) == 0;
}

// One reply to the query from the server asked, within the time limit;
// datagrams from elsewhere or for another query are dropped.
QByteArray pergunta(const QString& servidor, const QByteArray& nome) {
  QHostAddress endereco;
  quint16 porta = 53;
  if (!enderecodoservidor(servidor, endereco, porta)) return {};
  QUdpSocket socket;
  if (!socket.bind(endereco.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::AnyIPv6
                                                                        : QHostAddress::AnyIPv4,
                   0))
    return {};
  const QByteArray consulta = mensagemdeconsulta(quint16(QRandomGenerator::system()->bounded(65536)), nome);
  if (socket.writeDatagram(consulta, endereco, porta) <= 0) falha("Problem sending MX query");
  const QDeadlineTimer prazo(configuracao().espera);
  while (!prazo.hasExpired()) {
    if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(int(std::max<qint64>(1, prazo.remainingTime()))))
      continue;
    while (socket.hasPendingDatagrams()) {
      QByteArray r(TamanhoResposta, '\0');
      QHostAddress de;
      quint16 deporta = 0;
      const qint64 n = socket.readDatagram(r.data(), r.size(), &de, &deporta);
      if (n <= 0) continue;
      r.truncate(n);
      if (de.isEqual(endereco, QHostAddress::TolerantConversion) && deporta == porta && respondeaconsulta(r, consulta))
        return r;
    }
  }
  falharecepcao();
}

}  // namespace

void setConsultamx(ConsultaMX consulta) { configuracao().instalada = std::move(consulta); }

QString consultamx(const QString& dominio) {
  return configuracao().instalada ? configuracao().instalada(dominio) : MXQuery(dominio);
}

EstadoMX& estadomx() {
  static EstadoMX estado;
  return estado;
}

void setServidoresdnsinstalacao(const QString& lista) {
  configuracao().servidoresinstalacao = lista;
  estadomx().servidoresdns.clear();
}

void setArquivoresolver(const QString& caminho) {
  configuracao().arquivoresolver = caminho;
  estadomx().servidoresdns.clear();
}

void setEsperamx(int ms) { configuracao().espera = ms; }

void resetConsultamx() {
  configuracao() = Configuracao();
  estadomx() = EstadoMX();
}

void pegaservidoresdns() {
  EstadoMX& e = estadomx();
  QStringList servidores;
  QString dominio;
  leresolver(servidores, dominio);
  const QString lista = configuracao().servidoresinstalacao.trimmed().isEmpty() ? common::instalacao().servidoresdns
                                                                               : configuracao().servidoresinstalacao;
  if (!lista.trimmed().isEmpty()) servidores = pedacos(lista);
  e.servidoresdns = servidores;
  e.dominiolocal = dominio;
  QString nomebase = dominio;
  if (dominio.isEmpty() && !servidores.isEmpty()) {
    QHostAddress endereco;
    quint16 porta = 53;
    const QString host = enderecodoservidor(servidores.first(), endereco, porta) ? nomedoendereco(endereco.toString())
                                                                                  : QString();
    if (host.contains(QLatin1Char('.'))) {
      e.dominiolocal = host.mid(host.indexOf(QLatin1Char('.')) + 1);
      nomebase = host;
    }
  }
  e.dominiobase = ultimosdoisrotulos(nomebase);
}

QByteArray codificanomedns(const QString& nome) {
  QByteArray out;
  for (const QString& rotulo : nome.split(QLatin1Char('.'))) {
    const QByteArray octetos = rotulo.toLatin1();
    if (octetos.isEmpty() || octetos.size() > 63) return {};
    out.append(char(octetos.size())).append(octetos);
  }
  return out;
}

bool lenomedns(const QByteArray& resposta, int& pos, QString& nome) {
  QStringList rotulos;
  int p = pos;
  int fim = -1;     // where the caller goes on: past the first pointer
  int limite = p;   // a pointer must lead before the name part that holds it
  int saltos = 0;
  int tamanho = 0;
  for (;;) {
    if (p < 0 || p >= resposta.size()) return false;
    const quint8 n = quint8(resposta[p]);
    if (n == 0) {
      if (fim < 0) fim = p + 1;
      break;
    }
    if (n >= 192) {
      if (p + 1 >= resposta.size() || ++saltos > 16) return false;
      const int alvo = ((n & 0x3F) << 8) | quint8(resposta[p + 1]);
      if (alvo >= limite) return false;
      if (fim < 0) fim = p + 2;
      p = limite = alvo;
      continue;
    }
    if (n > 63 || p + 1 + n > resposta.size()) return false;
    tamanho += n + 1;
    if (tamanho > 255) return false;
    rotulos << QString::fromLatin1(resposta.mid(p + 1, n));
    p += 1 + n;
  }
  nome = rotulos.join(QLatin1Char('.'));
  pos = fim;
  return true;
}

QString lerespostamx(const QByteArray& resposta, int respostas) {
  EstadoMX& e = estadomx();
  int pos = 12;
  QString nome;
  if (!lenomedns(resposta, pos, nome) || pos + 4 > resposta.size()) falharecepcao();
  pos += 4;
  bool tem = false;
  quint16 melhor = 0;
  for (int i = 0; i < respostas; ++i) {
    if (!lenomedns(resposta, pos, nome) || pos + 10 > resposta.size()) falharecepcao();
    const quint16 tipo = le16(resposta, pos);
    const int tamanho = le16(resposta, pos + 8);
    const int dados = pos + 10;
    if (dados + tamanho > resposta.size()) falharecepcao();
    pos = dados + tamanho;
    if (tipo != TipoMX) continue;
    if (tamanho < 3) falharecepcao();
    const quint16 preferencia = le16(resposta, dados);
    // The exchange's name must end inside the record's own data.
    int p = dados + 2;
    QString host;
    if (!lenomedns(resposta.left(dados + tamanho), p, host)) falharecepcao();
    host = host.trimmed();
    if (host.isEmpty()) continue;
    e.listamx.append({host, preferencia});
    if (!tem || preferencia < melhor) {
      e.melhormx = host;
      melhor = preferencia;
      tem = true;
    }
  }
  std::stable_sort(e.listamx.begin(), e.listamx.end(),
                   [](const RegistroMX& a, const RegistroMX& b) { return a.preferencia < b.preferencia; });
  return e.melhormx;
}

QString MXQuery(const QString& dominio) {
  EstadoMX& e = estadomx();
  QString nome = dominio.trimmed();
  for (;;) {
    e.listamx.clear();
    e.melhormx.clear();
    if (e.servidoresdns.isEmpty()) pegaservidoresdns();
    if (e.servidoresdns.isEmpty()) falha("No DNS entries found, MX Query cannot contine.");
    if (nome.isEmpty()) nome = e.dominiolocal;
    const QByteArray codificado = codificanomedns(nome);
    if (nome.size() < 5 || codificado.isEmpty()) falha("No Valid Domain Specified");
    e.nomeconsultado = nome;
    const QByteArray r = pergunta(e.servidoresdns.first(), codificado);
    if (r.isEmpty()) return QString();
    const quint8 rcode = quint8(r[3]) & 0x0F;
    if (rcode != 0 && rcode != 3) falharecepcao();
    const int respostas = rcode == 0 ? le16(r, 6) : 0;
    if (respostas != 0) return lerespostamx(r, respostas);
    const qsizetype ponto = e.nomeconsultado.indexOf(QLatin1Char('.'));
    if (e.dominiobase.isEmpty() || ponto < 0 || e.nomeconsultado.indexOf(e.dominiobase, 1, Qt::CaseInsensitive) < 1)
      return QString();
    nome = e.nomeconsultado.mid(ponto + 1);
  }
}

QString nomedoendereco(const QString& endereco) {
  static const QRegularExpression ponto(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
  QHostAddress a;
  if (!ponto.match(endereco.trimmed()).hasMatch() || !a.setAddress(endereco.trimmed())) return QString();
  const QHostInfo info = QHostInfo::fromName(a.toString());
  const QString nome = info.hostName();
  return info.error() != QHostInfo::NoError || nome == a.toString() ? QString() : nome.left(256);
}

}  // namespace mail
