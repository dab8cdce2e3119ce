// The discharge-test sheets' templates: every caption fits its box.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include "platform/report/template.h"

namespace {

// The width a text takes in the template's own unit, points.
double largura(const report::ItemDef& i) {
  const QFontMetricsF fm(i.font);
  // With no primary screen the density falls back to 96 instead of dereferencing null.
  const double dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchX() : 96;
  // The advance comes in pixels at that density: 96 pixels at 96 dpi give 72 points.
  return fm.horizontalAdvance(i.text) * 72.0 / dpi;
}

TEST(DischargeTemplates, EveryCaptionFitsItsBox) {
  for (const char* nome : {"plaenpqs", "plaenco2", "plaenag", "plaenhalo", "plaenesa"}) {
    const report::TemplateDef t =
        report::readTemplate(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/") + QString::fromLatin1(nome) + QStringLiteral(".xml"));
    // Pointers, because a braced list of the bands themselves would copy each one.
    for (const report::BandDef* b : {&t.reportHeader, &t.pageHeader, &t.detail, &t.pageFooter, &t.reportFooter}) {
      for (const report::ItemDef& i : b->items) {
        // Wrapped text may run over several lines, so its one-line width proves nothing.
        if (i.kind != report::ItemDef::Text || i.wrap) continue;
        // EXPECT rather than ASSERT, so one run reports every caption that is too wide.
        EXPECT_LE(largura(i), i.rect.width()) << nome << ": \"" << i.text.toStdString() << "\"";
      }
    }
  }
}

}  // namespace
