#pragma once
// Signed manifests of published update folders. The publisher lists the
// files of a folder with the size and SHA-256 of each and signs the list
// with its Ed25519 key (scripts/sign-update); an installation uses a
// downloaded file only when the list verifies with the public key of its
// settings and the file matches its line (common/update_key.h).
//
//   manifesto.txt   "tarvendo-manifesto 1", then one line per file:
//                   <SHA-256 in lower-case hex> <size in bytes> <name>
//   manifesto.sig   the Ed25519 signature of manifesto.txt's bytes, base64

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace net {

inline constexpr const char* ArquivoManifesto = "manifesto.txt";
inline constexpr const char* ArquivoAssinatura = "manifesto.sig";
inline constexpr const char* CabecalhoManifesto = "tarvendo-manifesto 1";
inline constexpr qint64 TamanhoMaximoManifesto = 1 << 20;
inline constexpr qint64 TamanhoMaximoAssinatura = 1024;

// A name a published file may have: [A-Za-z0-9._-]+, neither "." nor "..",
// so it always names a file inside its folder.
bool nomepublicavel(const QString& nome);

struct ItemManifesto {
  QString nome;
  qint64 tamanho = 0;
  QByteArray sha256;  // 32 bytes
};

class Manifesto {
 public:
  // The manifest when `assinatura` (base64) is the signature of `texto`
  // by `chavepublica` (base64, 32 bytes) and every line is well formed;
  // nullopt with the reason otherwise.
  static std::optional<Manifesto> verifica(const QByteArray& texto, const QByteArray& assinatura, const QString& chavepublica,
                                           QString* motivo = nullptr);
  // The line of a file, names compared without regard to case; nullptr when none.
  const ItemManifesto* item(const QString& nome) const;
  // The file at `caminho` has the size and SHA-256 of the line of `nome`.
  bool confere(const QString& caminho, const QString& nome, QString* motivo = nullptr) const;
  const QList<ItemManifesto>& itens() const { return itens_; }

 private:
  QList<ItemManifesto> itens_;
};

// SHA-256 of a file's bytes; nullopt when it cannot be read.
std::optional<QByteArray> sha256arquivo(const QString& caminho);

// Whether the account (uid and groups) may write the file or folder by its
// permission bits; true when it cannot be examined.
bool gravavelpor(const QString& caminho, uint uid, const QList<uint>& grupos);

}  // namespace net
