// The notice on the texts page that a text edited in this window was changed later in another
// window of the program, whose text is now shown here.
#pragma once

#include "ReportTexts.h"

#include <QLabel>

#include <vector>

class TMessageTexts;

class TOtherCopyNotice : public QLabel
{
    Q_OBJECT

public:
    TOtherCopyNotice(const TMessageTexts &texts, QWidget *parent);

protected:
    // Leaving the page, once the notice was seen there, ends it.
    void hideEvent(QHideEvent *event) override;

private:
    void tell(TTextId id);

    std::vector<TTextId> replaced;
};
