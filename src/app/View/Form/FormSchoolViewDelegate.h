#pragma once

class FormSchoolView;

// What a slot view asks of the form editor; the first argument is always the calling view.
class FormSchoolViewDelegate
{
public:
    virtual ~FormSchoolViewDelegate() = default;
    virtual void didSelectAddSchool(FormSchoolView *view) = 0;
    virtual void didSelectChangeSchool(FormSchoolView *view) = 0;
    virtual void didSelectChangeSequence(FormSchoolView *view, bool isUp) = 0;
    virtual void didSelectDeleteSchool(FormSchoolView *view) = 0;
    virtual void didSelectShowDetail(FormSchoolView *view) = 0;
};
