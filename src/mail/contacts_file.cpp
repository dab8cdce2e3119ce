#include "mail/contacts_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/win/windows1252.h"

namespace mail {

namespace {

QString campo(const QString& texto) { return texto.trimmed().left(TamanhoCampoContato); }

bool grava(const QString& arquivo, const QList<Contato>& contatos) {
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QSaveFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return false;
  for (const Contato& c : contatos)
    f.write(win::toWindows1252(campo(c.nome) + u',' + campo(c.email)) + "\r\n");
  return f.commit();
}

}  // namespace

QString arquivocontatos() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
      .filePath(QStringLiteral("Contacts.txt"));
}

QList<Contato> lecontatos(const QString& arquivo) {
  QList<Contato> out;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return out;
  while (!f.atEnd()) {
    const QString linha = win::fromWindows1252(f.readLine()).trimmed();
    if (linha.isEmpty()) continue;
    const QStringList partes = linha.split(u',');
    out.append({campo(partes[0]), partes.size() > 1 ? campo(partes[1]) : QString()});
  }
  return out;
}

bool EmailValid(const QString& texto) {
  if (texto.isEmpty()) return true;
  for (const QString& parte : texto.split(u','))
    if (parte.count(u'@') != 1 || !parte.contains(u'.')) return false;
  return true;
}

RecusaContato adicionacontato(const QString& arquivo, const QString& nome, const QString& email) {
  const QString n = campo(nome);
  const QString e = campo(email);
  if (n.isEmpty()) return RecusaContato::SemNome;
  if (e.isEmpty()) return RecusaContato::SemEmail;
  if (!EmailValid(e)) return RecusaContato::EmailInvalido;
  QList<Contato> contatos = lecontatos(arquivo);
  for (const Contato& c : contatos)
    if ((c.nome + u',' + c.email).contains(e, Qt::CaseInsensitive)) return RecusaContato::JaExiste;
  contatos.append({n, e});
  return grava(arquivo, contatos) ? RecusaContato::Nenhuma : RecusaContato::Gravacao;
}

bool alteracontato(const QString& arquivo, const QString& carregado, const QString& nome, const QString& email) {
  if (!QFileInfo::exists(arquivo)) return true;
  QList<Contato> contatos = lecontatos(arquivo);
  for (Contato& c : contatos)
    if (c.email == carregado) c = {nome, email};
  return grava(arquivo, contatos);
}

bool apagacontato(const QString& arquivo, const QString& carregado) {
  if (!QFileInfo::exists(arquivo)) return true;
  QList<Contato> contatos = lecontatos(arquivo);
  contatos.removeIf([&](const Contato& c) { return c.email == carregado; });
  return grava(arquivo, contatos);
}

}  // namespace mail
