#include "core/server_switch.h"

#include <QDir>

#include "common/folders.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "core/connection_set.h"
#include "core/startup.h"
#include "core/startup_state.h"
#include "platform/db/values.h"

namespace core {

SettingsFile novaconfiguracao(const PedidoTroca& p) {
  const StartupState& st = startup();
  SettingsFile f;
  f.servidorsql = p.servidorsql;
  f.tipoinstalacao = st.tipoinstalacao;
  f.usuariosql = p.usuariosql;
  f.senhasql = p.senhasql ? *p.senhasql : st.senhasql;
  f.pastadados = p.servidorweb ? QDir(st.pastaprograma).path() + u'/' : st.pastadados;
  return f;
}

bool trocaservidor(const PedidoTroca& p) {
  StartupState& st = startup();
  const SettingsFile f = novaconfiguracao(p);
  if (f.servidorsql.trimmed().isEmpty()) return false;
  try {
    auto teste = db::Database::open(serverSettings(f));
    teste->openCatalog(st.nomesbancos[1]);
  } catch (const std::exception&) {
    return false;
  }
  try {
    writeSettingsFile(st.pastaprograma, f);
  } catch (const std::exception&) {
    return false;
  }
  st.servidorsql = f.servidorsql;
  st.usuariosql = f.usuariosql;
  st.senhasql = f.senhasql;
  st.pastadados = f.pastadados;
  abreconexoes();
  criadsn();
  st.pastadocumentos = QStringLiteral("documentos/");
  common::criapasta(QDir(st.pastadados).filePath(st.pastadocumentos));
  return true;
}

std::optional<db::ServerSettings> servidorseguro(const QString& endereco, const QString& usuario, const QString& senha) {
  if (endereco.trimmed().isEmpty()) return std::nullopt;
  // Without a data folder: checked against the installation's authorities.
  return serverSettings({endereco.trimmed(), 0, usuario, senha, {}});
}

std::optional<db::ServerSettings> servidorcentral() {
  const common::Installation& i = common::instalacao();
  return servidorseguro(i.servidorremoto, i.usuarioremoto, i.senharemota);
}

bool gravalogin(db::Database& d, const QString& catalogo, bool comsenha) {
  const StartupState& st = startup();
  const QString cnpj = common::empresa().cnpjempresa;
  if (cnpj.isEmpty()) return false;
  db::Transaction tx(d);
  // The CNPJ's turn: a station publishing the same company meanwhile is
  // waited for, and its row then rewritten.
  db::lockUntilCommit(d, catalogo + QStringLiteral(".logins:") + cnpj);
  const db::Rows existe = d.select(catalogo, QStringLiteral("SELECT COUNT(*) FROM logins WHERE cnpj = ?"), {cnpj});
  const bool nova = db::toInteger(existe.values.at(0)) == 0;
  db::Params valores{st.usuariosql, st.servidorsql, st.pastadados};
  if (nova) {
    d.execute(catalogo,
              QStringLiteral("INSERT INTO logins (usuario, SERVIDOR, compartilhamento, senhasql, cnpj) VALUES (?, ?, ?, ?, ?)"),
              valores + db::Params{comsenha ? QVariant(st.senhasql) : QVariant(), cnpj});
  } else if (comsenha) {
    d.execute(catalogo,
              QStringLiteral("UPDATE logins SET usuario = ?, SERVIDOR = ?, compartilhamento = ?, senhasql = ? WHERE cnpj = ?"),
              valores + db::Params{st.senhasql, cnpj});
  } else {
    d.execute(catalogo, QStringLiteral("UPDATE logins SET usuario = ?, SERVIDOR = ?, compartilhamento = ? WHERE cnpj = ?"),
              valores + db::Params{cnpj});
  }
  tx.commit();
  return true;
}

bool publicaservidor(bool comsenha) {
  const std::optional<db::ServerSettings> central = servidorcentral();
  if (!central || common::empresa().cnpjempresa.isEmpty()) return false;
  try {
    auto d = db::Database::open(*central);
    d->openCatalog(startup().catalogoremoto);
    return gravalogin(*d, startup().catalogoremoto, comsenha);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace core
