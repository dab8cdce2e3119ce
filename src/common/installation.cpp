#include "common/installation.h"

#include <sodium.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <stdexcept>

#include "platform/ui/shell.h"

namespace common {

Installation& instalacao() {
  static Installation i;
  return i;
}

void resetInstalacao() { instalacao() = Installation{}; }

void carregainstalacao(const QString& folder) {
  Installation& i = instalacao();
  i = Installation{};
  const QString path = QDir(folder).filePath(QString::fromLatin1(InstallationFileName));
  if (!QFileInfo::exists(path)) return;
  QSettings s(path, QSettings::IniFormat);
  i.servidorremoto = s.value(QStringLiteral("servidorcentral/endereco")).toString();
  i.usuarioremoto = s.value(QStringLiteral("servidorcentral/usuario")).toString();
  i.senharemota = s.value(QStringLiteral("servidorcentral/senha")).toString();
  i.telefonesuporte = s.value(QStringLiteral("suporte/telefone")).toString();
  i.enderecovideoaulas = s.value(QStringLiteral("suporte/videoaulas")).toString();
  i.senhaliberacaopadrao = s.value(QStringLiteral("senhas/liberacaopadrao")).toString();
  i.senhadesconto = s.value(QStringLiteral("senhas/desconto")).toString();
  i.senhalogintarvendo = s.value(QStringLiteral("senhas/logintarvendo")).toString();
  i.cnpjlegendas = s.value(QStringLiteral("legendas/cnpj")).toString();
  i.loginautomatico = s.value(QStringLiteral("login/automatico"), false).toBool();
  i.servidoratualizacao = s.value(QStringLiteral("atualizacao/servidor")).toString();
  i.usuarioatualizacao = s.value(QStringLiteral("atualizacao/usuario")).toString();
  i.senhaatualizacao = s.value(QStringLiteral("atualizacao/senha")).toString();
  i.pastaatualizacao = s.value(QStringLiteral("atualizacao/pasta")).toString();
  i.ftpsatualizacao = s.value(QStringLiteral("atualizacao/ftps"), false).toBool();
  i.chaveatualizacao = s.value(QStringLiteral("atualizacao/chave")).toString().trimmed();
  i.logintarvendo = s.value(QStringLiteral("servidor/login"), QStringLiteral("tarvendo")).toString();
  i.chavesmtp = s.value(QStringLiteral("chaves/smtp")).toString().trimmed();
  i.siteboletopadrao = s.value(QStringLiteral("boletos/site")).toString();
  for (const QString& cnpj : s.value(QStringLiteral("boletos/empresasrecibo")).toStringList())
    if (!cnpj.trimmed().isEmpty()) i.empresasrecibo << cnpj.trimmed();
  i.programaeditor = s.value(QStringLiteral("editor/programa")).toString().trimmed();
  i.argumentoseditor = s.value(QStringLiteral("editor/argumentos")).toStringList();
  i.enderecoportal = s.value(QStringLiteral("portal/endereco")).toString().trimmed();
  i.servidorportal = s.value(QStringLiteral("portal/servidor")).toString().trimmed();
  i.usuarioportal = s.value(QStringLiteral("portal/usuario"), QStringLiteral("tarvendo")).toString();
  i.senhaportal = s.value(QStringLiteral("portal/senha")).toString();
  i.paginaconsultacnpj = s.value(QStringLiteral("paginas/consultacnpj")).toString().trimmed();
  i.paginaconsultanfe = s.value(QStringLiteral("paginas/consultanfe")).toString().trimmed();
  const qint64 maximo = s.value(QStringLiteral("selos/maximo"), i.maximoselos).toLongLong();
  if (maximo > 0) i.maximoselos = maximo;
  const int esperas = s.value(QStringLiteral("nfse-transmissor/esperas"), i.esperastransmissor).toInt();
  if (esperas > 0) i.esperastransmissor = esperas;
  i.habilitarecibo = s.value(QStringLiteral("caixa/recibo"), false).toBool();
  i.servidoresdns = s.value(QStringLiteral("dns/servidores")).toStringList().join(QLatin1Char(' ')).trimmed();
  const QString ca = s.value(QStringLiteral("tls/ca")).toString().trimmed();
  if (!ca.isEmpty()) i.arquivoca = QDir(folder).absoluteFilePath(ca);
  s.beginGroup(QStringLiteral("nfe-enderecos"));
  for (const QString& chave : s.allKeys()) {
    const QString endereco = s.value(chave).toString().trimmed();
    if (!endereco.isEmpty()) i.enderecosnfe.insert(QString(chave).replace(u'\\', u'/').toUpper(), endereco);
  }
  s.endGroup();
  s.beginGroup(QStringLiteral("nfse-enderecos"));
  for (const QString& chave : s.allKeys()) {
    const QString endereco = s.value(chave).toString().trimmed();
    if (!endereco.isEmpty()) i.enderecosnfse.insert(QString(chave).replace(u'\\', u'/').toUpper(), endereco);
  }
  s.endGroup();
  i.validadorsintegra = s.value(QStringLiteral("sintegra/validador")).toString().trimmed();
  i.transmissorsintegra = s.value(QStringLiteral("sintegra/ted")).toString().trimmed();
  for (const QString& v : s.value(QStringLiteral("redf/versoes")).toStringList())
    if (!v.trimmed().isEmpty()) i.versoesredf << v.trimmed();
  for (const QString& m : s.value(QStringLiteral("redf/motivos")).toStringList())
    if (!m.trimmed().isEmpty()) i.motivosredf << m.trimmed();
  const int conexao = s.value(QStringLiteral("nfe/conexao"), i.segundosconexaonfe).toInt();
  const int resposta = s.value(QStringLiteral("nfe/resposta"), i.segundosrespostanfe).toInt();
  if (conexao > 0) i.segundosconexaonfe = conexao;
  if (resposta > 0) i.segundosrespostanfe = resposta;
}

namespace {

const QString MarcaSmtp = QStringLiteral("$smtp1$");

// The 32 bytes of [chaves] smtp, or empty when unset or not a key.
QByteArray chaveSmtp() {
  const QByteArray chave = QByteArray::fromBase64(instalacao().chavesmtp.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return chave.size() == crypto_secretbox_KEYBYTES ? chave : QByteArray();
}

}  // namespace

bool temchavesmtp() { return !chaveSmtp().isEmpty(); }

QString selacomchave(const QString& marca, const QString& segredo) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium não pôde ser iniciada");
  const QByteArray chave = chaveSmtp();
  if (chave.isEmpty()) throw std::runtime_error("a instalação não tem a chave [chaves] smtp");
  const QByteArray texto = segredo.toUtf8();
  QByteArray selado(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + texto.size(), Qt::Uninitialized);
  auto* nonce = reinterpret_cast<unsigned char*>(selado.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(texto.constData()),
                        quint64(texto.size()), nonce, reinterpret_cast<const unsigned char*>(chave.constData()));
  return marca + QString::fromLatin1(selado.toBase64());
}

QString abrecomchave(const QString& marca, const QString& guardado) {
  if (!guardado.startsWith(marca)) return guardado;
  if (sodium_init() < 0) return {};
  const QByteArray chave = chaveSmtp();
  const QByteArray selado =
      QByteArray::fromBase64(guardado.mid(marca.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const int minimo = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
  if (chave.isEmpty() || selado.size() < minimo) return {};
  QByteArray texto(selado.size() - minimo, Qt::Uninitialized);
  const auto* nonce = reinterpret_cast<const unsigned char*>(selado.constData());
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(texto.data()), nonce + crypto_secretbox_NONCEBYTES,
                                 quint64(selado.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                 reinterpret_cast<const unsigned char*>(chave.constData())) != 0)
    return {};
  return QString::fromUtf8(texto);
}

QString cifrasenhasmtp(const QString& senha) { return selacomchave(MarcaSmtp, senha); }

QString decifrasenhasmtp(const QString& guardada) { return abrecomchave(MarcaSmtp, guardada); }

std::optional<std::pair<QString, QStringList>> editordedocumentos(const QString& documento) {
  const Installation& i = instalacao();
  if (i.programaeditor.isEmpty()) return std::nullopt;
  QStringList argumentos;
  bool nomeado = false;
  for (const QString& a : i.argumentoseditor) {
    if (a.trimmed() == QLatin1String("%f")) {
      argumentos << documento;
      nomeado = true;
    } else if (!a.trimmed().isEmpty()) {
      argumentos << a.trimmed();
    }
  }
  if (!nomeado) argumentos << documento;
  return std::pair{i.programaeditor, argumentos};
}

QString paginavideoaulas() {
  const QString pagina = instalacao().enderecovideoaulas.trimmed();
  const QUrl url(pagina);
  if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return {};
  return pagina;
}

QString enderecofilme(const QString& filme) {
  const QString pagina = paginavideoaulas();
  if (pagina.isEmpty()) return {};
  return pagina + QStringLiteral("?pasta=Filmes&filme=") + QString::fromLatin1(QUrl::toPercentEncoding(filme));
}

void abrepaginavideoaulas() {
  const QString pagina = paginavideoaulas();
  if (!pagina.isEmpty()) ui::shell().openDocument(pagina);
}

void abrefilme(const QString& filme) {
  const QString endereco = enderecofilme(filme);
  if (!endereco.isEmpty()) ui::shell().openDocument(endereco);
}

}  // namespace common
