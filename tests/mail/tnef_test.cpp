// The TNEF reader over containers the test composes record by record: the
// attachments' titles and data in order, the message's own records passed
// over, and a damaged container refused whole; and a stored message whose
// winmail.dat is replaced on its page by the attachments it packs.

#include "mail/tnef.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtEndian>

#include "core/startup_state.h"
#include "mail/archive_pages.h"
#include "mail_peers.h"

namespace {

QByteArray le32(quint32 v) {
  QByteArray r(4, '\0');
  qToLittleEndian(v, r.data());
  return r;
}

// One record: its level, kind, length, data and checksum.
QByteArray registro(quint8 nivel, quint32 tipo, const QByteArray& dado) {
  quint16 soma = 0;
  for (char c : dado) soma = quint16(soma + uchar(c));
  QByteArray s(2, '\0');
  qToLittleEndian(soma, s.data());
  return char(nivel) + le32(tipo) + le32(quint32(dado.size())) + dado + s;
}

// A container of the attachments (title, data), with a message record first.
QByteArray container(const std::vector<std::pair<QByteArray, QByteArray>>& anexos) {
  QByteArray t = le32(0x223E9F78) + QByteArray("\x01\x00", 2);
  t += registro(0x01, 0x00018004, QByteArray("Assunto\0", 8));
  for (const auto& [titulo, dado] : anexos) {
    t += registro(0x02, 0x00069002, QByteArray(14, '\0'));
    t += registro(0x02, 0x00018010, titulo + '\0');
    t += registro(0x02, 0x0006800F, dado);
  }
  return t;
}

TEST(Tnef, TheAttachmentsComeInOrderAndADamagedContainerIsRefused) {
  const QByteArray bom = container({{"laudo.pdf", "%PDF-1.4"}, {"../fotos.zip", QByteArray("PK\x03\x04\0\x01", 6)}});
  const std::optional<std::vector<mailbox::Attachment>> anexos = mail::letnef(bom);
  ASSERT_TRUE(anexos);
  ASSERT_EQ(anexos->size(), 2u);
  EXPECT_EQ((*anexos)[0].fileName, QStringLiteral("laudo.pdf"));
  EXPECT_EQ((*anexos)[0].content, QByteArray("%PDF-1.4"));
  EXPECT_EQ((*anexos)[1].fileName, QStringLiteral("../fotos.zip"));
  EXPECT_EQ((*anexos)[1].content, QByteArray("PK\x03\x04\0\x01", 6));
  EXPECT_EQ(mail::letnef(container({}))->size(), 0u);

  QByteArray soma = bom;
  soma[soma.size() - 3] = char(soma[soma.size() - 3] ^ 1);  // a data byte of the last record
  QByteArray longo = bom;
  longo.replace(longo.lastIndexOf(le32(6)), 4, le32(0x7FFFFFF0));  // the last record's length past the end
  const std::pair<const char*, QByteArray> ruins[] = {
      {"empty", QByteArray()},          {"not a container", QByteArray("PK\x03\x04 no tnef")},
      {"cut short", bom.left(bom.size() - 5)}, {"checksum", soma},
      {"length", longo}};
  for (const auto& [caso, bytes] : ruins) EXPECT_FALSE(mail::letnef(bytes)) << caso;
}

TEST(Tnef, AWinmailDatGivesItsAttachmentsToThePage) {
  QTemporaryDir dir;
  core::startup().pastadados = dir.path() + u'/';
  core::startup().pastadocumentos = QStringLiteral("documentos/");
  const QString pasta = mail::pastaarquivo() + QStringLiteral("bob@x.com/");
  const QString arquivo = pasta + QStringLiteral("bob@x.com-100324140500.eml");
  const auto parte = [](const char* nome, const QByteArray& dado) {
    return QByteArray("--B\r\nContent-Type: application/ms-tnef; name=\"") + nome +
           "\"\r\nContent-Disposition: attachment; filename=\"" + nome + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
           dado.toBase64() + "\r\n";
  };
  testmail::escreve(arquivo, "From: bob@x.com\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
                             "--B\r\nContent-Type: text/plain\r\n\r\nsegue\r\n" +
                                 parte("winmail.dat", container({{"laudo.pdf", "%PDF-1.4"}, {"../x.txt", "x"}})) +
                                 parte("WINMAIL.DAT", "danificado") + "--B--\r\n");
  const std::optional<QString> pagina = mail::mostraemailcliente(arquivo);
  ASSERT_TRUE(pagina);
  const QString html = testmail::le(*pagina);
  EXPECT_TRUE(html.contains(QStringLiteral(">laudo.pdf</a>"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral(">../x.txt</a>")));
  EXPECT_EQ(testmail::le(pasta + QStringLiteral("bob@x.com-100324140500_1_laudo.pdf")), QStringLiteral("%PDF-1.4"));
  EXPECT_EQ(testmail::le(pasta + QStringLiteral("bob@x.com-100324140500_2_..x.txt")), QStringLiteral("x"));
  // The container read is not linked; the damaged one stays an attachment of its own.
  EXPECT_FALSE(html.contains(QStringLiteral(">winmail.dat</a>")));
  EXPECT_TRUE(html.contains(QStringLiteral(">WINMAIL.DAT</a>")));
  EXPECT_EQ(testmail::le(pasta + QStringLiteral("bob@x.com-100324140500_3_WINMAIL.DAT")), QStringLiteral("danificado"));
  core::startup() = core::StartupState{};
}

}  // namespace
