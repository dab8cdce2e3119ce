#include "mail/tnef.h"

#include <QtEndian>

namespace mail {
namespace {

constexpr quint32 Assinatura = 0x223E9F78;
constexpr quint8 NivelAnexo = 0x02;
// Records of an attachment: the start of a new one (its rendering),
// its title and its data.
constexpr quint32 InicioAnexo = 0x00069002;
constexpr quint32 TituloAnexo = 0x00018010;
constexpr quint32 DadosAnexo = 0x0006800F;

}  // namespace

std::optional<std::vector<mailbox::Attachment>> letnef(const QByteArray& conteudo) {
  const auto* b = reinterpret_cast<const uchar*>(conteudo.constData());
  const qsizetype tamanho = conteudo.size();
  if (tamanho < 6 || qFromLittleEndian<quint32>(b) != Assinatura) return std::nullopt;
  std::vector<mailbox::Attachment> anexos;
  qsizetype p = 6;  // after the signature and the key
  while (p < tamanho) {
    // Level (1), kind (4), length (4), the data, its checksum (2).
    if (tamanho - p < 9) return std::nullopt;
    const quint8 nivel = b[p];
    const quint32 tipo = qFromLittleEndian<quint32>(b + p + 1);
    const quint32 n = qFromLittleEndian<quint32>(b + p + 5);
    p += 9;
    if (quint64(n) + 2 > quint64(tamanho - p)) return std::nullopt;
    quint16 soma = 0;
    for (qsizetype i = 0; i < qsizetype(n); ++i) soma = quint16(soma + b[p + i]);
    if (soma != qFromLittleEndian<quint16>(b + p + n)) return std::nullopt;
    const QByteArray dado = conteudo.mid(p, qsizetype(n));
    p += qsizetype(n) + 2;
    if (nivel != NivelAnexo) continue;
    if (tipo == InicioAnexo || anexos.empty()) anexos.emplace_back();
    if (tipo == TituloAnexo) {
      const qsizetype fim = dado.indexOf('\0');
      anexos.back().fileName = QString::fromLatin1(fim >= 0 ? dado.left(fim) : dado);
    } else if (tipo == DadosAnexo) {
      anexos.back().content = dado;
    }
  }
  // A rendering record with neither title nor data brings no attachment.
  std::erase_if(anexos, [](const mailbox::Attachment& a) { return a.fileName.isEmpty() && a.content.isEmpty(); });
  return anexos;
}

}  // namespace mail
