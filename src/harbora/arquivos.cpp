/*
 * Reads and writes the small settings and record files that give Harbora its servers, logins and
 * restart point. carregaconfiguracao has to run before iniciaharbora, which takes its defaults
 * from the shared configuracao(), lays the values of the other files over them and leaves the
 * result in harbora(). A record is one line of fields cut at a separator, so the writers refuse
 * values that hold that separator or a line end. A record file that cannot be opened or written
 * throws NumberedError, while a short one, or a password that cannot be opened, only adds a notice
 * to the returned Inicio.
 */
#include "harbora/arquivos.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>

#include "platform/file_error.h"
#include "common/installation.h"
#include "core/settings_file.h"
#include "core/step_error.h"
#include "platform/numbered_error.h"
#include "platform/win/windows1252.h"

namespace harbora {
namespace {

// Marks a sealed password in servidorx.dap. iniciaharbora takes a value that does not start with
// it for clear text, so changing it would make passwords already sealed count as clear.
const QString MarcaOrigem = QStringLiteral("$origem1$");

QString caminho(const QString& pasta, const char* nome) { return QDir(pasta).filePath(QString::fromLatin1(nome)); }

// The whole file cut at every `separador`; the line's end stays in the last field.
QStringList campos(const QString& arquivo, QChar separador) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw platform::NumberedError(75, QStringLiteral("Erro de acesso ao caminho/arquivo: %1").arg(platform::fileErrorText(f)));
  // Splitting an empty file still gives one empty field, so callers recognise a short file by the
  // number of fields and not by an empty list.
  return win::fromWindows1252(f.read(64 * 1024)).split(separador);
}

void gravainteiro(const QString& arquivo, const QString& linha) {
  QSaveFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly))
    throw platform::NumberedError(75, QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, platform::fileErrorText(f)));
  // Set before the line is written, so that the content does not lie on disk under wider
  // permissions even for a moment.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // The result of the write is not tested here: QSaveFile remembers a failure, and commit() then
  // returns false and leaves the old file in place.
  f.write(win::toWindows1252(linha) + "\r\n");
  if (!f.commit())
    throw platform::NumberedError(75, QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, platform::fileErrorText(f)));
}

QString avisocurto(const QString& arquivo, int linha) {
  return QStringLiteral("Error : 9:Subscrito fora do intervalo na linha: %1 (%2)").arg(linha).arg(arquivo);
}

}  // namespace

ConfiguracaoHarbora& configuracao() {
  static ConfiguracaoHarbora c;
  return c;
}

void carregaconfiguracao(const QString& pasta) {
  common::carregainstalacao(pasta);
  const common::Installation& i = common::instalacao();
  ConfiguracaoHarbora& c = configuracao();
  // Starting from an empty structure keeps a second load from leaving values of the former one
  // where the ini file has none.
  c = ConfiguracaoHarbora{};
  c.loginsistema = i.logintarvendo;
  c.senhalogin = i.senhalogintarvendo;
  c.telefonesuporte = i.telefonesuporte;
  const QString arquivo = caminho(pasta, common::InstallationFileName);
  if (!QFile::exists(arquivo)) return;
  QSettings s(arquivo, QSettings::IniFormat);
  s.beginGroup(QStringLiteral("harbora"));
  c.servidororigempadrao = s.value(QStringLiteral("origem")).toString().trimmed();
  c.servidorhospedado = s.value(QStringLiteral("hospedado")).toString().trimmed();
  for (const QString& par : s.value(QStringLiteral("usuarioshospedados")).toStringList()) {
    // Only the first "=" divides the pair, and a pair without a catalog before it is skipped:
    // "vendas = ana" is stored as VENDAS with ana, "=ana" is dropped. A catalog named twice keeps
    // its last user.
    const qsizetype igual = par.indexOf(u'=');
    if (igual > 0) c.usuarioshospedados.insert(par.left(igual).trimmed().toUpper(), par.mid(igual + 1).trimmed());
  }
  // Not trimmed, unlike the names around it: a blank at either end may belong to the password.
  c.senhahospedada = s.value(QStringLiteral("senhahospedada")).toString();
  c.servidorsuporte = s.value(QStringLiteral("servidorsuporte")).toString().trimmed();
  c.emailsuporte = s.value(QStringLiteral("emailsuporte")).toString().trimmed();
  c.senhasuporte = s.value(QStringLiteral("senhasuporte")).toString();
}

QString semfinaldelinha(QString texto) {
  while (!texto.isEmpty() && (texto.back() == QChar(0) || texto.back() == u'\n' || texto.back() == u'\r')) texto.chop(1);
  return texto;
}

// Upper case stops at the first ":", "/" or "?": "srv:5433/Vendas" becomes "SRV:5433/Vendas". A
// leading "/" means a folder's path, where case matters, so it comes back untouched.
QString servidornormalizado(const QString& servidor) {
  if (servidor.startsWith(u'/')) return servidor;
  qsizetype fim = servidor.size();
  for (QChar c : {QChar(u':'), QChar(u'/'), QChar(u'?')})
    if (const qsizetype p = servidor.indexOf(c); p >= 0 && p < fim && !servidor.startsWith(u'[')) fim = p;
  // A host in brackets has colons of its own, so it ends at its "]" instead. Without a closing
  // bracket indexOf gives -1, fim becomes 0 and the text stays as it is.
  if (servidor.startsWith(u'[')) fim = servidor.indexOf(u']') + 1;
  return servidor.left(fim).toUpper() + servidor.mid(fim);
}

void gravaservidorx(const QString& pasta, const QString& servidor, const QString& usuario, const QString& senha) {
  for (const QString& v : {servidor, usuario, senha})
    if (v.contains(u';') || v.contains(u'\r') || v.contains(u'\n'))
      throw platform::NumberedError(5, QStringLiteral("O arquivo do servidor de origem não aceita \";\" nem quebras de linha"));
  const QString selada = senha.isEmpty() || !common::temchavesmtp() ? QString() : common::selacomchave(MarcaOrigem, senha);
  // The closing ";" keeps the line end out of the password's field: a whole line splits into four
  // fields, the last one holding only CR and LF.
  gravainteiro(caminho(pasta, ArquivoOrigem), servidor + u';' + usuario + u';' + selada + u';');
}

PontoReinicio lepontoreinicio(const QString& pasta, bool* curto) {
  if (curto) *curto = false;
  const QString arquivo = caminho(pasta, ArquivoReinicio);
  if (!QFile::exists(arquivo)) return {};
  const QStringList c = campos(arquivo, u',');
  // "CAT,TAB,PROC,", as gravapontoreinicio writes it, splits into four fields; two or fewer mean a
  // cut line. A missing file has already returned with curto false, as no checkpoint is no error.
  if (curto) *curto = c.size() < 3;
  return {semfinaldelinha(c.value(0)).trimmed(), semfinaldelinha(c.value(1)).trimmed(), semfinaldelinha(c.value(2)).trimmed()};
}

void gravapontoreinicio(const QString& pasta, const PontoReinicio& p) {
  for (const QString& v : {p.catalogo, p.tabela, p.procedure})
    if (v.contains(u',') || v.contains(u'\r') || v.contains(u'\n'))
      throw platform::NumberedError(5, QStringLiteral("O ponto de reinício não aceita \",\" nem quebras de linha"));
  gravainteiro(caminho(pasta, ArquivoReinicio), p.catalogo + u',' + p.tabela + u',' + p.procedure + u',');
}

// Deleting a checkpoint that does not exist counts as done; only a file that stays behind throws.
void apagapontoreinicio(const QString& pasta) {
  const QString arquivo = caminho(pasta, ArquivoReinicio);
  if (QFile::exists(arquivo) && !QFile::remove(arquivo))
    throw platform::NumberedError(75, QStringLiteral("Não foi possível apagar %1").arg(arquivo));
}

Inicio iniciaharbora(const QString& pasta) {
  Inicio r;
  Harbora& h = harbora();
  const ConfiguracaoHarbora& c = configuracao();
  h.nomesbancos = catalogosdosistema();
  h.nomesbancos << QString() << QString();
  h.usuarioorigem = c.loginsistema;
  h.senhaorigem = c.senhalogin;
  h.servidororigem = c.servidororigempadrao;
  h.pastadados = QDir(pasta).absolutePath() + u'/';

  bool curto = false;
  h.pontoreinicio = lepontoreinicio(pasta, &curto);
  if (curto) r.avisos << avisocurto(QString::fromLatin1(ArquivoReinicio), 300);

  // These defaults stand when there is no settings file or when reading it throws StepError, so
  // start-up goes on with a notice instead of failing.
  h.servidorsql.clear();
  h.usuariosql = c.loginsistema;
  h.senhasql = c.senhalogin;
  try {
    if (const auto s = core::readSettingsFile(pasta)) {
      h.servidorsql = s->servidorsql;
      h.tipoinstalacao = s->tipoinstalacao;
      h.usuariosql = s->usuariosql;
      h.senhasql = s->senhasql;
      h.pastadados = s->pastadados;
    }
  } catch (const core::StepError& e) {
    r.avisos << QStringLiteral("Error : %1:%2 na linha: %3 (%4)")
                    .arg(e.number())
                    .arg(e.description())
                    .arg(e.step())
                    .arg(QString::fromLatin1(core::SettingsFileName));
  }
  h.pastadados.remove(u'\n').remove(u'\r');
  h.pastadados = semfinaldelinha(h.pastadados);
  // The data folder first: its chaves.ini may hold the key that seals the origin's password.
  common::usapastadados(h.pastadados);

  const QString origem = caminho(pasta, ArquivoOrigem);
  if (QFile::exists(origem)) {
    const QStringList f = campos(origem, u';');
    if (f.size() < 3) r.avisos << avisocurto(QString::fromLatin1(ArquivoOrigem), 420);
    // value() gives an empty string for a field the short line lacks, so no index here can run
    // past the list.
    h.servidororigem = f.value(0);
    h.usuarioorigem = f.value(1);
    const QString guardada = semfinaldelinha(f.value(2));
    const std::optional<QString> aberta = common::abresegredo(MarcaOrigem, guardada);
    if (!aberta)
      r.avisos << QStringLiteral("A senha da origem em %1 não pode ser aberta com a chave desta instalação: digite-a de novo.")
                      .arg(QString::fromLatin1(ArquivoOrigem));
    // A password that cannot be opened becomes empty and the user is asked for it. The file keeps
    // its sealed text, since the rewrite below skips a value that carries the mark.
    h.senhaorigem = aberta.value_or(QString());
    // An older file kept the password in the clear: it is sealed once.
    if (!guardada.isEmpty() && !guardada.startsWith(MarcaOrigem) && common::temchavesmtp())
      gravaservidorx(pasta, semfinaldelinha(h.servidororigem), h.usuarioorigem, h.senhaorigem);
  } else {
    gravaservidorx(pasta, h.servidororigem, h.usuarioorigem, h.senhaorigem);
  }

  // Normalised only after the file has been read or written, so servidorx.dap keeps the name as it
  // was typed while harbora() holds the upper-case form.
  h.servidororigem = servidornormalizado(semfinaldelinha(h.servidororigem));
  h.servidorsql = semfinaldelinha(h.servidorsql);
  return r;
}

}  // namespace harbora
