#pragma once
// Harbora's settings and files in its program folder:
//   instalacao.ini [harbora]  its settings (below), owner-only, none built in;
//   servidorx.dap             the origin's login: server;user;sealed password;
//   reiniciar.txt             the restart checkpoint: catalog,table,procedure,
// and the installation's server.dap, read through the start-up's reader.
//
//   [harbora]  origem (the default origin: a PostgreSQL server as server.dap
//              names one, or the absolute path of a data folder), hospedado
//              (the hosted server's name), usuarioshospedados (CATALOGO=user,
//              separated by commas), senhahospedada, servidorsuporte,
//              emailsuporte, senhasuporte
// The login's password is [senhas] logintarvendo, its name [servidor] login,
// the support telephone [suporte] telefone, as the main program has them.

#include <QMap>
#include <QString>
#include <QStringList>

#include "harbora/estado.h"

namespace harbora {

struct ConfiguracaoHarbora {
  QString servidororigempadrao;
  QString loginsistema;
  QString senhalogin;  // never logged or shown
  QString servidorhospedado;
  QMap<QString, QString> usuarioshospedados;  // by catalog in upper case
  QString senhahospedada;                      // never logged or shown
  QString telefonesuporte;
  QString servidorsuporte;
  QString emailsuporte;
  QString senhasuporte;  // never logged or shown
};

ConfiguracaoHarbora& configuracao();
// Reads the settings from `pasta`/instalacao.ini (through the installation's
// reader, which it runs first); unset values stay empty.
void carregaconfiguracao(const QString& pasta);

inline constexpr const char* ArquivoOrigem = "servidorx.dap";
inline constexpr const char* ArquivoReinicio = "reiniciar.txt";

// What start-up found wrong in a settings file, for one box: empty when
// every file was whole.
struct Inicio {
  QStringList avisos;
};

// Start-up: fills harbora() from the program folder's files, creating
// servidorx.dap with the defaults when missing and sealing a password an
// older file kept in the clear. A short file gives empty fields and a
// notice. Writes no login script and publishes no share.
Inicio iniciaharbora(const QString& pasta);

// Replaces servidorx.dap atomically, owner-only, the password sealed with
// the installation's key (no key: the field stays empty, never in the
// clear). Throws platform::NumberedError when a field holds ";" or a line
// end, or the file cannot be written.
void gravaservidorx(const QString& pasta, const QString& servidor, const QString& usuario, const QString& senha);

// The checkpoint file: read (nullopt-like empty when missing), written
// whole, deleted.
PontoReinicio lepontoreinicio(const QString& pasta, bool* curto = nullptr);
void gravapontoreinicio(const QString& pasta, const PontoReinicio& ponto);
void apagapontoreinicio(const QString& pasta);

// A server name without its trailing NUL, LF and CR characters.
QString semfinaldelinha(QString texto);
// The origin server as start-up keeps it: a host name in upper case (a
// data folder's path, a database name and options keep their case).
QString servidornormalizado(const QString& servidor);

}  // namespace harbora
