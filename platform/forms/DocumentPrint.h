#pragma once
// A rich-text document on the printer's pages as Qt prints one (2 cm margins inside the printable
// area, each page's number at its foot where asked), but for the blocks marked to keep with the
// next (KeepWithNextBlock): a heading goes over to the next page with the rows it heads rather
// than end a page alone.
class QPrinter;
class QTextDocument;

// For a document laid out in pages (its page size set): each run of blocks that keep with the
// next which a page's foot parts from the block after it begins the next page instead, unless
// it begins a page already (a run longer than a page breaks where it must).
void KeepBlocksWithNext(QTextDocument &doc);

// Prints a copy of the document, the document left as it was, the page range the dialog chose;
// false when the printer did not start.
bool PrintDocument(const QTextDocument &doc, QPrinter &printer, bool numbered = true);
