/*
 * Loads the installation's settings from an INI file into one shared object, and seals or opens
 * stored passwords with the installation's key. The key is looked up again at each use: first the
 * loaded setting, then the settings file, then the key file in the data folder, so
 * carregainstalacao and usapastadados belong before any work on secrets. A sealed value is a mark
 * followed by base64 of nonce, tag and encrypted text; a value without the mark passes as plain
 * text. Other functions move sealed values to a new key or build the editor command and page
 * addresses from the settings.
 */
#include "common/installation.h"

#include <sodium.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QUrl>
#include <stdexcept>
#include <utility>

#include "platform/file_error.h"
#include "platform/ui/shell.h"

namespace common {

namespace {

// Where the key is looked for when it is needed: the folder of the
// instalacao.ini read at the start, and the shared data folder.
struct PastasDaChave {
  QString programa;
  QString dados;
};

PastasDaChave& pastasdachave() {
  static PastasDaChave p;
  return p;
}

}  // namespace

Installation& instalacao() {
  static Installation i;
  return i;
}

// Forgets the key folders as well, otherwise a key from the earlier installation could still be
// found.
void resetInstalacao() {
  instalacao() = Installation{};
  pastasdachave() = PastasDaChave{};
}

void usapastadados(const QString& pastadados) { pastasdachave().dados = pastadados; }

void carregainstalacao(const QString& folder) {
  Installation& i = instalacao();
  // Starts from the defaults, so an entry gone from the file does not survive a reload.
  i = Installation{};
  // Recorded before the existence test, so a settings file that appears later can still supply the
  // key.
  pastasdachave().programa = folder;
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
  // The default serves only when the entry is absent; an entry left blank gives an empty login.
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
  // Text that is no number converts to 0, so it is ignored like zero and negative values and the
  // default stays.
  const qint64 maximo = s.value(QStringLiteral("selos/maximo"), i.maximoselos).toLongLong();
  if (maximo > 0) i.maximoselos = maximo;
  const int esperas = s.value(QStringLiteral("nfse-transmissor/esperas"), i.esperastransmissor).toInt();
  if (esperas > 0) i.esperastransmissor = esperas;
  i.habilitarecibo = s.value(QStringLiteral("caixa/recibo"), false).toBool();
  i.servidoresdns = s.value(QStringLiteral("dns/servidores")).toStringList().join(QLatin1Char(' ')).trimmed();
  const QString ca = s.value(QStringLiteral("tls/ca")).toString().trimmed();
  // A relative name is taken from the settings folder: "ca.pem" in /opt/app gives /opt/app/ca.pem.
  // An absolute path stays as it is.
  if (!ca.isEmpty()) i.arquivoca = QDir(folder).absoluteFilePath(ca);
  s.beginGroup(QStringLiteral("nfe-enderecos"));
  for (const QString& chave : s.allKeys()) {
    const QString endereco = s.value(chave).toString().trimmed();
    // Keys are stored in one form, capitals with forward slashes, and look-ups must use it:
    // "sp\envio" is kept as "SP/ENVIO".
    if (!endereco.isEmpty()) i.enderecosnfe.insert(QString(chave).replace(u'\\', u'/').toUpper(), endereco);
  }
  // While the group is open each key name is prefixed with it, so later entries would not be found
  // without this call.
  s.endGroup();
  s.beginGroup(QStringLiteral("nfse-enderecos"));
  for (const QString& chave : s.allKeys()) {
    const QString endereco = s.value(chave).toString().trimmed();
    if (!endereco.isEmpty()) i.enderecosnfse.insert(QString(chave).replace(u'\\', u'/').toUpper(), endereco);
  }
  s.endGroup();
  for (const auto& [chave, destino] : {std::pair{"nfse-nacional/producao", &i.nfsenacionalproducao},
                                       std::pair{"nfse-nacional/restrita", &i.nfsenacionalrestrita}}) {
    const QString endereco = s.value(QString::fromLatin1(chave)).toString().trimmed();
    if (!endereco.isEmpty()) *destino = endereco;
  }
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

// Sealed values begin with this text. If it changed, passwords sealed earlier would no longer be
// recognised and would pass as plain text.
const QString MarcaSmtp = QStringLiteral("$smtp1$");

// [chaves] smtp of the settings file in `pasta`, "" when it has none.
QString chavedoarquivo(const QString& pasta, const char* arquivo) {
  // An empty name would make QDir use the current folder and perhaps read an unrelated file.
  if (pasta.isEmpty()) return {};
  const QString caminho = QDir(pasta).filePath(QString::fromLatin1(arquivo));
  if (!QFileInfo(caminho).isFile()) return {};
  return QSettings(caminho, QSettings::IniFormat).value(QStringLiteral("chaves/smtp")).toString().trimmed();
}

// The 32 bytes of the installation's key, or empty when it has none.
QByteArray chaveSmtp() {
  QString texto = instalacao().chavesmtp;
  // The next place is tried only when the text is empty: a malformed key found first gives no key
  // at all, not the one further on.
  if (texto.isEmpty()) texto = chavedoarquivo(pastasdachave().programa, InstallationFileName);
  if (texto.isEmpty()) texto = chavedoarquivo(pastasdachave().dados, KeyFileName);
  const QByteArray chave = QByteArray::fromBase64(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // A key is 32 bytes, 44 characters in base64; a decoding error gives an empty array, which fails
  // this test too.
  return chave.size() == crypto_secretbox_KEYBYTES ? chave : QByteArray();
}

}  // namespace

void criachaveinstalacao(const QString& pastadados) {
  const QString caminho = QDir(pastadados).filePath(QString::fromLatin1(KeyFileName));
  // An entry already there is kept, since a new key could not open what the old one sealed.
  if (!chavedoarquivo(pastadados, KeyFileName).isEmpty()) return;
  if (sodium_init() < 0) throw std::runtime_error("libsodium não pôde ser iniciada");
  unsigned char bruto[crypto_secretbox_KEYBYTES];
  crypto_secretbox_keygen(bruto);
  const QByteArray chave = QByteArray(reinterpret_cast<const char*>(bruto), sizeof bruto).toBase64();
  sodium_memzero(bruto, sizeof bruto);
  // QSaveFile writes a temporary file and puts it in place at commit, so a reader does not meet a
  // half-written key.
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly))
    throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, platform::fileErrorText(f)).toStdString());
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  f.write("; The key that seals the installation's mail and portal passwords.\n"
          "; Every station reads it here; losing it loses those passwords.\n"
          "[chaves]\nsmtp=" + chave + "\n");
  if (!f.commit())
    throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, platform::fileErrorText(f)).toStdString());
}

bool temchavesmtp() { return !chaveSmtp().isEmpty(); }

namespace {

// `marca` and, in base64, a nonce and `texto` sealed with `chave`.
QString sela(const QByteArray& chave, const QString& marca, const QString& texto) {
  const QByteArray claro = texto.toUtf8();
  // The layout is 24 bytes of nonce, 16 of tag, then the text. Five bytes of text make 45 in all,
  // 60 characters in base64. The caller must have started libsodium and passed a full-length key,
  // as neither is tested here.
  QByteArray selado(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + claro.size(), Qt::Uninitialized);
  auto* nonce = reinterpret_cast<unsigned char*>(selado.data());
  // The nonce is new each time, so sealing the same text twice gives different values; sealed
  // values cannot be compared for equality.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(claro.constData()),
                        quint64(claro.size()), nonce, reinterpret_cast<const unsigned char*>(chave.constData()));
  return marca + QString::fromLatin1(selado.toBase64());
}

// What follows the mark, opened with `chave`; nullopt when that key does
// not open it (no key, another key, a damaged value).
std::optional<QString> abre(const QByteArray& chave, const QString& base64) {
  if (chave.size() != crypto_secretbox_KEYBYTES || sodium_init() < 0) return std::nullopt;
  const QByteArray selado = QByteArray::fromBase64(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const int minimo = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
  // Fewer than 40 bytes cannot hold nonce and tag, and the size below would turn negative. Exactly
  // 40 is a sealed empty text, which opens as an empty value and not as nullopt.
  if (selado.size() < minimo) return std::nullopt;
  QByteArray texto(selado.size() - minimo, Qt::Uninitialized);
  const auto* nonce = reinterpret_cast<const unsigned char*>(selado.constData());
  // The tag is checked first, so another key or one changed byte gives a failure rather than
  // garbled text.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(texto.data()), nonce + crypto_secretbox_NONCEBYTES,
                                 quint64(selado.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                 reinterpret_cast<const unsigned char*>(chave.constData())) != 0)
    return std::nullopt;
  return QString::fromUtf8(texto);
}

// A secret's mark ("$smtp1$", "$portal1$"...) and what follows it.
const QString PadraoMarca = QStringLiteral("\\$[a-z]+[0-9]*\\$");

// The mark of a value that has a sealed secret's shape (the mark, then
// base64 of at least a nonce and a seal's tag), empty for any other value.
QString marcadoselo(const QString& guardado) {
  static const QRegularExpression selado(QStringLiteral("^(%1)([A-Za-z0-9+/]+=*)$").arg(PadraoMarca));
  const QRegularExpressionMatch m = selado.match(guardado);
  if (!m.hasMatch()) return {};
  const QByteArray bruto = QByteArray::fromBase64(m.captured(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // The length tells a seal from a look-alike: "$smtp1$abcd" decodes to 3 bytes and is treated as
  // plain text.
  return bruto.size() >= int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) ? m.captured(1) : QString();
}

}  // namespace

SegredoIlegivel::SegredoIlegivel()
    : std::runtime_error("A senha guardada não pode ser aberta com a chave desta instalação ([chaves] smtp): "
                         "ela foi selada por outra chave. Grave a senha de novo.") {}

QString selacomchave(const QString& marca, const QString& segredo) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium não pôde ser iniciada");
  const QByteArray chave = chaveSmtp();
  // Fails rather than returning the text unsealed, so a caller does not store it readable.
  if (chave.isEmpty()) throw std::runtime_error("a instalação não tem a chave [chaves] smtp");
  return sela(chave, marca, segredo);
}

std::optional<QString> abresegredo(const QString& marca, const QString& guardado) {
  // Plain values and those with another mark come back unchanged; nullopt is left for a marked
  // value that does not open.
  if (!guardado.startsWith(marca)) return guardado;
  return abre(chaveSmtp(), guardado.mid(marca.size()));
}

QString abrecomchave(const QString& marca, const QString& guardado) {
  std::optional<QString> aberto = abresegredo(marca, guardado);
  if (!aberto) throw SegredoIlegivel();
  return *aberto;
}

QByteArray chavedapasta(const QString& pastadados) {
  // Only this folder's key file counts, not the loaded settings, so the result can serve as
  // chaveorigem when values come from another data folder.
  const QByteArray chave =
      QByteArray::fromBase64(chavedoarquivo(pastadados, KeyFileName).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return chave.size() == crypto_secretbox_KEYBYTES ? chave : QByteArray();
}

Reselagem selanovamente(const QString& guardado, const QByteArray& chaveorigem) {
  const QString marca = marcadoselo(guardado);
  if (marca.isEmpty()) return {guardado, Reselagem::SemSelo};
  const QString selado = guardado.mid(marca.size());
  const QByteArray chave = chaveSmtp();
  // The current key is tried first, so values already under it stay exactly as they are and a
  // second run does not reseal them.
  if (!chave.isEmpty() && abre(chave, selado)) return {guardado, Reselagem::Mantido};
  const std::optional<QString> aberto = abre(chaveorigem, selado);
  if (!aberto || chave.isEmpty()) return {guardado, Reselagem::Ilegivel};
  // By now abre has started libsodium and chave is known to have its full length, as sela
  // requires.
  return {sela(chave, marca, *aberto), Reselagem::Reselado};
}

ReselagemDoTexto selanovamentenotexto(const QString& texto, const QByteArray& chaveorigem) {
  static const QRegularExpression selado(PadraoMarca + QStringLiteral("[A-Za-z0-9+/]+=*"));
  ReselagemDoTexto r{texto};
  QRegularExpressionMatch m;
  for (qsizetype i = r.texto.indexOf(selado, 0, &m); i >= 0; i = r.texto.indexOf(selado, i, &m)) {
    const Reselagem s = selanovamente(m.captured(0), chaveorigem);
    if (s.estado == Reselagem::Ilegivel) ++r.ilegiveis;
    if (s.estado == Reselagem::Reselado) ++r.reselados;
    r.texto.replace(i, m.capturedLength(0), s.valor);
    // Continues after the inserted value, so a fresh seal is not matched and processed again.
    i += s.valor.size();
  }
  return r;
}

bool seladoilegivel(const QString& valor) {
  const QString marca = marcadoselo(valor);
  return !marca.isEmpty() && !abre(chaveSmtp(), valor.mid(marca.size()));
}

QString cifrasenhasmtp(const QString& senha) { return selacomchave(MarcaSmtp, senha); }

// When the seal does not open, the stored text itself comes back and no exception is thrown,
// unlike abrecomchave; seladoilegivel tells the cases apart.
QString decifrasenhasmtp(const QString& guardada) { return abresegredo(MarcaSmtp, guardada).value_or(guardada); }

std::optional<std::pair<QString, QStringList>> editordedocumentos(const QString& documento) {
  const Installation& i = instalacao();
  if (i.programaeditor.isEmpty()) return std::nullopt;
  QStringList argumentos;
  bool nomeado = false;
  for (const QString& a : i.argumentoseditor) {
    // Only a whole argument "%f" is replaced: "-n", "%f" with a.rtf gives "-n", "a.rtf", while
    // "--file=%f" is passed as written and the document is added at the end.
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
  // Other schemes and an empty setting give no page, so a local path in this setting is not opened
  // from here.
  if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return {};
  return pagina;
}

QString enderecofilme(const QString& filme) {
  const QString pagina = paginavideoaulas();
  if (pagina.isEmpty()) return {};
  // The title is encoded so that its signs cannot split the query: "Aula 1&2" becomes
  // "Aula%201%262". The configured page must have no query of its own, as "?" is added here.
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
