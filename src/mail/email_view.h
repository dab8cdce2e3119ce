#pragma once
// The viewer of archived mail pages in the registers: it shows a page of
// the program's own and what the page names beside it, and nothing else.
// A mail's remote pictures, style sheets and links are never fetched or
// followed; a link only reaches the register through anchorClicked.

#include <QTextBrowser>

namespace mail {

class VisorEmail : public QTextBrowser {
  Q_OBJECT
 public:
  explicit VisorEmail(QWidget* parent = nullptr);

  // Shows the page; an empty path blanks the viewer.
  void mostra(const QString& pagina);
  // The page shown, "" when blank.
  const QString& pagina() const { return pagina_; }

  // Only files in the page's own folder; every other resource is empty.
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QString pagina_;
};

}  // namespace mail
