// What the screen benchmarks show, stored in the connected contacts store:
// a contact of fifty fields for the edit form and a rich profile for the
// profile screens.
#pragma once

#include <Evas.h>

#include <cstddef>
#include <string>

namespace ct::bench {

// A contact of 50 field records (20 numbers, 15 e-mails, 5 addresses,
// 5 web sites, 5 events) and a name; returns its id.
int storeFiftyFieldContact();

// A person of one contact with a name, a number and a note of `noteBytes`
// bytes of words and lines; returns the person's id.
int storeNotePerson(const char* first, size_t noteBytes);

// The user's profile with five of each repeatable field (numbers, e-mails,
// addresses, web sites, messengers, events), a status, a relationship, a
// note and five pictures written into `pictureDir` with `canvas`.
void storeRichProfile(Evas* canvas, const std::string& pictureDir);

} // namespace ct::bench
