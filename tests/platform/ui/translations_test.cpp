/*
 * Installs the Portuguese translations of Qt and reads the captions of standard buttons from a
 * message box and a button box built afterwards, which needs Qt's translation files on the
 * machine.
 */
#include "platform/ui/translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

// The programs speak Portuguese in Qt's own dialogs too, whatever the
// system's language is (tests run under the C locale).
TEST(QtTranslations, StandardButtonsReadInPortuguese) {
  QTranslator* translator = ui::installQtTranslations();
  ASSERT_NE(translator, nullptr) << "Qt's translations are not installed (qt6-translations-l10n)";
  QMessageBox box(QMessageBox::Question, QStringLiteral("Atenção"), QStringLiteral("Confirma?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Save);
  const std::pair<QAbstractButton*, const char*> cases[] = {{box.button(QMessageBox::Yes), "Sim"},
                                                            {box.button(QMessageBox::No), "Não"},
                                                            {box.button(QMessageBox::Cancel), "Cancelar"},
                                                            {buttons.button(QDialogButtonBox::Save), "Salvar"}};
  for (const auto& [button, text] : cases) {
    ASSERT_NE(button, nullptr);
    // Qt marks a button's shortcut letter with an ampersand inside the text, and its place may
    // vary, so it is removed before comparing.
    EXPECT_EQ(button->text().remove(u'&').toStdString(), text);
  }
  // The translator applies to the whole application, so it is taken out before being deleted and
  // later tests do not inherit Portuguese texts.
  QCoreApplication::removeTranslator(translator);
  delete translator;
}
