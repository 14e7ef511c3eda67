#pragma once

class DocumentCommands;
class PageControl;
class Prompts;

/// Offers to reload each open file that another program changed since it was recorded:
/// run every time the program becomes the active application.
class ExternalChangeCheck {
public:
    ExternalChangeCheck(DocumentCommands& documents, PageControl& pages, Prompts& prompts);

    void ActivateHandler();

private:
    DocumentCommands& m_documents;
    PageControl& m_pages;
    Prompts& m_prompts;
};
