#include "fiscal/nfe/arquivos_fiscais.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/win/windows1252.h"

namespace fiscal {
namespace {

const QByteArray FimDeLinha("\r\n");

// Why a file could not be written, as the system's error numbers tell it.
platform::NumberedError falhadearquivo(const QSaveFile& f, const QString& caminho) {
  if (!QFileInfo(caminho).absoluteDir().exists()) return {76, QStringLiteral("Caminho não encontrado")};
  if (f.error() == QFileDevice::PermissionsError) return {70, QStringLiteral("Permissão negada")};
  return {75, QStringLiteral("Erro de acesso ao caminho/arquivo")};
}

// The bytes into the file in one piece: the old file stays until the new
// one is complete.
void grava(const QString& caminho, const QByteArray& bytes) {
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) throw falhadearquivo(f, caminho);
}

}  // namespace

QByteArray codificautf8(const QString& texto) {
  // A text without surrogates, as a document's nearly always is, goes
  // through Qt's encoder, which encodes the rest alike; a lone surrogate
  // becomes U+FFFD here, where Qt's would write "?".
  const char16_t* u = reinterpret_cast<const char16_t*>(texto.constData());
  unsigned surrogados = 0;  // the whole text scanned, with no early stop, in few instructions a unit
  for (qsizetype i = 0, n = texto.size(); i < n; ++i) surrogados |= unsigned((u[i] & 0xF800) == 0xD800);
  if (!surrogados) return texto.toUtf8();
  QByteArray b;
  b.reserve(texto.size() * 2);
  for (qsizetype i = 0; i < texto.size(); ++i) {
    char32_t c = texto[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(char16_t(c), texto[++i].unicode());
    } else if (QChar::isSurrogate(c)) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      b += char(c);
    } else if (c < 0x800) {
      b += char(0xC0 | (c >> 6));
      b += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      b += char(0xE0 | (c >> 12));
      b += char(0x80 | ((c >> 6) & 0x3F));
      b += char(0x80 | (c & 0x3F));
    } else {
      b += char(0xF0 | (c >> 18));
      b += char(0x80 | ((c >> 12) & 0x3F));
      b += char(0x80 | ((c >> 6) & 0x3F));
      b += char(0x80 | (c & 0x3F));
    }
  }
  return b;
}

bool SALVA_NF(const QString& texto, const QString& caminho, std::vector<common::Aviso>& avisos) {
  if (caminho.contains(QStringLiteral("Para essa Inscrição"))) return false;
  try {
    QByteArray bytes = codificautf8(texto);
    bytes += FimDeLinha;
    grava(caminho, bytes);
    return true;
  } catch (const platform::NumberedError& e) {
    avisos.push_back({QStringLiteral("Erro ao gravar o arquivo: %1 %2").arg(e.description()).arg(e.number()), 48,
                      QStringLiteral("SALVA_NF")});
    return false;
  }
}

bool gravalogerro(const QString& caminho, int status, const QString& mensagem, const QString& cabecalho, const QString& dados,
                  const QString& retorno, const QString& xml) {
  if (caminho.isEmpty()) return false;
  const QByteArray traco = QByteArray(46, '-') + FimDeLinha;
  const auto linha = [](const QString& t) { return win::toWindows1252(t) + FimDeLinha; };
  const auto secao = [&](const char* titulo, const QString& texto) {
    return linha(QString::fromUtf8(titulo)) + traco + codificautf8(texto) + FimDeLinha + traco;
  };
  QByteArray log =
      linha(QStringLiteral("LOG DE ERRO:")) + traco +
      linha(QStringLiteral("1.Data do incidente:  ") + ui::clock().now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))) +
      traco + linha(QStringLiteral("2.Status de retorno da função:")) + traco +
      linha((status < 0 ? QString::number(status) : u' ' + QString::number(status)) + u'-' + mensagem) + traco;
  log += secao("3.XML da NF-e:", xml);
  log += secao("4.Área de Cabeçalho:", cabecalho);
  log += secao("5.Área de Dados:", dados);
  log += linha(QStringLiteral("6.Área de Retorno do WS:")) + traco +
         (retorno.isEmpty() ? linha(QStringLiteral("***SEM RETORNO***")) : codificautf8(retorno) + FimDeLinha);
  grava(caminho, log);
  return true;
}

}  // namespace fiscal
