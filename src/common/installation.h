#pragma once
// Settings of the installation: addresses, logins, keys and the default
// release password, read from one file beside the program, instalacao.ini.
// None has a built-in value (the CA file aside); an unset one turns its
// feature off.
//
//   [servidorcentral]   endereco, usuario, senha  (host[:port][/database])
//   [suporte]           telefone, videoaulas
//   [senhas]            liberacaopadrao, logintarvendo, desconto (the release of a
//                       stored post's discount change: a users-area hash or, as
//                       an older file keeps it, the clear text)
//   [servidor]          login (the program's database login; "tarvendo" when unset)
//   [legendas]          cnpj
//   [login]             automatico (1: this station may log in from login.dap)
//   [atualizacao]       servidor, usuario, senha, pasta, ftps (1: FTP over TLS),
//                       chave (the publisher's Ed25519 public key, base64: updates
//                       are accepted only when their manifest is signed by it)
//   [chaves]            smtp (base64 of a 32-byte key: the companies' SMTP passwords
//                       and the clients' portal passwords are kept encrypted with it,
//                       so every station of the installation needs the same one;
//                       unset: the key the installation made for itself at its first
//                       run, chaves.ini in the shared data folder; neither: none can
//                       be stored)
//   [boletos]           site (the maker's bank-slip page, the default of the slip links),
//                       empresasrecibo (the CNPJs, separated by commas, of the companies
//                       whose quotes get the receipt button back on the final approval
//                       whatever its purpose; unset: none)
//   [portal]            endereco (the inspection portal's web address, scheme and host),
//                       servidor, usuario ("tarvendo" when unset), senha (its database:
//                       host[:port][/database])
//   [paginas]           consultacnpj (the public CNPJ query page)
//   [selos]             maximo (the most seals one purchase may bring in; 100000 when unset)
//   [caixa]             recibo (1: the cash book issues receipts of its movements; off when unset)
//   [dns]               servidores (the DNS servers that mail delivery asks for a domain's
//                       mail exchangers: host[:port], separated by commas or spaces;
//                       unset: those of /etc/resolv.conf)

//   [editor]            programa (the absolute path of the program that shows a linked
//                       document to the user; the edit of a document lasts while it
//                       runs; unset: the desktop's application, which cannot be
//                       watched), argumentos (its arguments, separated by commas;
//                       %f stands for the document, which otherwise comes last;
//                       never run through a shell)
//   [tls]               ca (the PEM file of the certificate authorities that the
//                       central server's and the portal's database servers must
//                       prove themselves by; a relative name is read beside
//                       instalacao.ini; unset: the system's store). The mail
//                       servers (SMTP, POP3, IMAP) may prove themselves by these
//                       or by the system's store.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <utility>

namespace common {

// The system's certificate authorities, as Debian keeps them.
inline constexpr const char* SystemCaFile = "/etc/ssl/certs/ca-certificates.crt";

struct Installation {
  QString servidorremoto;
  QString usuarioremoto;
  QString senharemota;  // never logged or shown
  QString telefonesuporte;
  QString enderecovideoaulas;
  QString senhaliberacaopadrao;                        // never logged or shown
  QString senhadesconto;                               // never logged or shown
  QString senhalogintarvendo;                          // the database login's password for a new server; never shown
  QString logintarvendo = QStringLiteral("tarvendo");  // that login's name (and its database's)
  QString cnpjlegendas;
  bool loginautomatico = false;
  // The update server and the key its updates are signed with.
  QString servidoratualizacao;  // host[:port], FTP port 21 when none is given
  QString usuarioatualizacao;
  QString senhaatualizacao;  // never logged or shown
  QString pastaatualizacao;  // the update folder below the server's root
  bool ftpsatualizacao = false;
  QString chaveatualizacao;
  QString chavesmtp;  // never logged or shown
  QString siteboletopadrao;
  QStringList empresasrecibo;
  // The inspection portal: its web address and its database server.
  QString enderecoportal;
  QString servidorportal;
  QString usuarioportal = QStringLiteral("tarvendo");
  QString senhaportal;  // never logged or shown
  QString paginaconsultacnpj;
  // The national portal's NF-e query page, where the user pastes an access key.
  QString paginaconsultanfe;
  qint64 maximoselos = 100000;  // the longest range of seals one purchase registers
  // How many times the service-invoice steps look, 12 seconds apart, for
  // the outside transmitter's reply ([nfse-transmissor] esperas).
  int esperastransmissor = 10;
  bool habilitarecibo = false;   // the cash book's receipt button and panel
  QString servidoresdns;
  // The certificate authorities trusted on the connections to the central
  // server and the portal's database.
  QString arquivoca = QString::fromLatin1(SystemCaFile);
  // The authorities' NF-e services: [nfe-enderecos] holds one address per
  // "<authoriser>/<environment>/<model>/<service>" (or without the model,
  // for every model); [nfe] conexao and resposta the time limits in seconds.
  QHash<QString, QString> enderecosnfe;
  int segundosconexaonfe = 30;
  int segundosrespostanfe = 60;
  // The cities' service-invoice services: [nfse-enderecos] holds one
  // address per "<IBGE city code>/<environment>/<ENVIO|CONSULTA|CANCELAMENTO>";
  // an address beginning "soap11:" is spoken in SOAP 1.1.
  QHash<QString, QString> enderecosnfse;
  // The national NFS-e issuer's API ([nfse-nacional] producao, restrita):
  // the production environment and the restricted test one.
  QString nfsenacionalproducao = QStringLiteral("https://sefin.nfse.gov.br/SefinNacional");
  QString nfsenacionalrestrita = QStringLiteral("https://sefin.producaorestrita.nfse.gov.br/SefinNacional");
  // The tax authorities' Sintegra validator and their transmission program
  // ([sintegra] validador, ted): absolute paths, started only when present.
  QString validadorsintegra;
  QString transmissorsintegra;
  // The REDF form's layout versions and reasons for sending ([redf] versoes,
  // motivos); none by default.
  QStringList versoesredf;
  QStringList motivosredf;
  // The program that shows the linked documents, and its arguments.
  QString programaeditor;
  QStringList argumentoseditor;
};

inline constexpr const char* InstallationFileName = "instalacao.ini";

Installation& instalacao();
// Reads `folder`/instalacao.ini; a missing file leaves every setting empty.
void carregainstalacao(const QString& folder);
void resetInstalacao();

// The file in the shared data folder where the installation keeps the key
// it made for itself, in the format of instalacao.ini ([chaves] smtp).
inline constexpr const char* KeyFileName = "chaves.ini";

// The first run of a server: makes `pastadados`/chaves.ini with a new random
// key, readable by its owner only. A key already there is kept, so that the
// secrets sealed with it still open. Throws std::runtime_error when the
// file cannot be written.
void criachaveinstalacao(const QString& pastadados);
// The shared data folder, once a program has read its settings file: the
// key is looked for in its chaves.ini when instalacao.ini names none.
void usapastadados(const QString& pastadados);

// A secret as a table keeps it: `marca` and, in base64, a nonce and the
// secret sealed with the installation's key ([chaves] smtp). Each kind of
// secret has a mark of its own. Throws std::runtime_error when the
// installation has no valid key.
QString selacomchave(const QString& marca, const QString& segredo);

// A sealed secret that the installation's key does not open (no key, the
// key of another installation, a damaged value); what() tells the user.
class SegredoIlegivel : public std::runtime_error {
 public:
  SegredoIlegivel();
};

// The secret back. A value without the mark is an older one kept in the
// clear and comes back as it is; one the key cannot open gives nullopt.
std::optional<QString> abresegredo(const QString& marca, const QString& guardado);
// The same, throwing SegredoIlegivel where abresegredo gives nullopt: a
// secret that cannot be opened is never taken for an empty one.
QString abrecomchave(const QString& marca, const QString& guardado);

// The key another installation keeps in its data folder's chaves.ini,
// empty when none is there.
QByteArray chavedapasta(const QString& pastadados);

// A value carried from another installation whose key is `chaveorigem`:
// a secret sealed by that key (any kind's mark) comes back sealed again,
// under its mark, with this installation's key. A value without a mark, or
// one this installation's key opens already, comes back as it is; so does
// one that neither key opens (or that finds no key here to be sealed
// with), marked Ilegivel.
struct Reselagem {
  enum Estado { SemSelo, Mantido, Reselado, Ilegivel };
  QString valor;
  Estado estado = SemSelo;
};
Reselagem selanovamente(const QString& guardado, const QByteArray& chaveorigem);
// A text holding sealed secrets among other characters (a settings or an
// accounts file): each one sealed again as selanovamente does, the rest
// left as it is; how many were sealed again, and how many neither key opens.
struct ReselagemDoTexto {
  QString texto;
  int reselados = 0;
  int ilegiveis = 0;
};
ReselagemDoTexto selanovamentenotexto(const QString& texto, const QByteArray& chaveorigem);

// A value that carries a secret's mark and that the installation's key
// does not open.
bool seladoilegivel(const QString& valor);

// The SMTP password as table EMPRESA keeps it: "$smtp1$" and, in base64,
// a nonce and the password sealed with the installation's key. Throws
// std::runtime_error when the installation has no valid key.
QString cifrasenhasmtp(const QString& senha);
// The password back. A value without the mark is an older one kept in the
// clear and comes back as it is; one the key cannot open comes back sealed
// as it was, which the mail client refuses to send, saying why
// (seladoilegivel).
QString decifrasenhasmtp(const QString& guardada);
// The installation has a usable key for its sealed secrets. The key is
// looked for each time it is needed: [chaves] smtp as read at the start,
// else in instalacao.ini as it is now, else in the data folder's chaves.ini.
bool temchavesmtp();

// The installation's editor and its arguments for a document; none when
// no editor is set.
std::optional<std::pair<QString, QStringList>> editordedocumentos(const QString& documento);

// The video lessons' page from the settings: only a web address (http or https), never a
// file or a program; empty otherwise.
QString paginavideoaulas();
// One lesson's address on that page ("?pasta=Filmes&filme=..."); empty without a page.
QString enderecofilme(const QString& filme);
// Open the page, or one lesson on it, in the browser; nothing without a page.
void abrepaginavideoaulas();
void abrefilme(const QString& filme);

}  // namespace common
