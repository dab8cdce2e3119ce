#include "common/folders.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

#include "common/caption_record.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/ui/form_base.h"
#include "platform/ui/resume_next.h"

namespace common {

bool criapasta(const QString& pasta) {
  if (pasta.isEmpty()) return true;
  return QDir().mkpath(QDir::fromNativeSeparators(pasta));
}

namespace {

// The absolute path with every existing part resolved to its canonical
// form, one component at a time (so ".." after a link leaves the link's
// target, as the system does), and the missing rest appended; empty when
// a link along the way leads nowhere.
QString resolvido(const QString& caminho) {
  const QString absoluto = QDir::isAbsolutePath(caminho) ? caminho : QDir::currentPath() + u'/' + caminho;
  QString atual = QStringLiteral("/");
  QStringList resto;  // below the deepest existing ancestor
  for (const QString& parte : absoluto.split(u'/', Qt::SkipEmptyParts)) {
    if (parte == QLatin1String(".")) continue;
    if (parte == QLatin1String("..")) {
      if (!resto.isEmpty())
        resto.removeLast();
      else
        atual = QFileInfo(atual).path();
      continue;
    }
    if (resto.isEmpty()) {
      const QFileInfo f(atual.endsWith(u'/') ? atual + parte : atual + u'/' + parte);
      if (f.exists()) {
        atual = f.canonicalFilePath();
        continue;
      }
      if (f.isSymLink()) return {};
    }
    resto << parte;
  }
  if (resto.isEmpty()) return atual;
  return (atual.endsWith(u'/') ? atual : atual + u'/') + resto.join(u'/');
}

}  // namespace

bool dentrodapasta(const QString& caminho, const QString& pasta) {
  if (caminho.trimmed().isEmpty() || pasta.trimmed().isEmpty()) return false;
  const QString dir = resolvido(pasta);
  const QString arquivo = resolvido(caminho);
  if (dir.isEmpty() || arquivo.isEmpty()) return false;
  const QString prefixo = dir.endsWith(u'/') ? dir : dir + u'/';
  return arquivo.size() > prefixo.size() && arquivo.startsWith(prefixo);
}

QString arquivoexistente(const QString& caminho) {
  if (caminho.isEmpty()) return {};
  const QFileInfo i(caminho);
  if (i.isFile()) return i.filePath();
  const QDir d = i.dir();
  for (const QString& f : d.entryList(QDir::Files))
    if (f.compare(i.fileName(), Qt::CaseInsensitive) == 0) return d.filePath(f);
  return {};
}

bool nomedearquivo(const QString& nome) {
  if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) return false;
  for (const QChar c : nome)
    if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) return false;
  return true;
}

namespace {

QString captionOf(const QWidget& control) {
  if (auto* b = qobject_cast<const QAbstractButton*>(&control)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(&control)) return l->text();
  if (auto* g = qobject_cast<const QGroupBox*>(&control)) return g->title();
  return {};
}

}  // namespace

void gravalegendas(const ui::FormBase& form, const QWidget& control) {
  const QString& cnpj = instalacao().cnpjlegendas;
  if (cnpj.isEmpty() || cnpj != empresa().cnpjempresa) return;
  // "t(3)" is element 3 of the array t; other names are single controls.
  static const QRegularExpression element(QStringLiteral(R"(^(.*)\((\d+)\)$)"));
  const auto m = element.match(control.objectName());
  Legenda l;
  l.controle = m.hasMatch() ? m.captured(1) : control.objectName();
  l.indice = m.hasMatch() ? m.captured(2) : QString();
  l.formulario = form.objectName();
  l.caption = captionOf(control);
  // Capture is a side service: painting goes on.
  ui::resumeNext([&] {
    if (gravalegenda(common::bnc1(), l)) shared().textoaux = l.indice;
  });
}

}  // namespace common
