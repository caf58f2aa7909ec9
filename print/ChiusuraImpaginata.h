#pragma once
// A report's closing block (the place, date and signature lines) never stands alone on its
// last page: a short table that ends the body and opens a page brings the lines just before
// it along, so that the page it signs shows what it closes.

class QTextDocument;

// On a body laid out in pages; changes the page breaks only.
void gfTieniChiusuraConLeUltimeRighe(QTextDocument& corpo);
