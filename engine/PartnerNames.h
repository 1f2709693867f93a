// A partner's name as a team table holds it ("Иванова Анна Петровна"), and the name a message
// greets her by ("Анна" on "ты", "Анна Петровна" on "Вы"), with the sex the name tells.
#pragma once

#include <string>
#include <string_view>

struct TPartnerName {
    std::string FirstName;
    std::string Patronymic; // empty where the name has none
    std::string Surname;    // empty where the name has none; a double one with its blank
};

// The parts of a full name: surname first as Russian documents write it ("Иванова Анна
// Петровна") or last ("Анна Петровна Иванова"), told apart by the patronymic's ending (-ович,
// -евич, -ич; -овна, -евна, -ична). Of two words without one, the word with a surname's ending
// (-ов, -ова, -ев, -ин, -ский, -енко...) is the surname, else the first (as documents write it;
// in a Latin name the last). Words written all in capitals or all small are written as names
// are. A single word is the first name as typed.
TPartnerName SplitPartnerName(std::string_view fullName);

// The name a message greets by: the first name on "ты", the first name and patronymic on "Вы";
// a single word as typed.
std::string GreetingName(std::string_view fullName, bool informal);
std::string GreetingName(const TPartnerName &name, bool informal);

enum class TSexGuess { Female, Male, Unknown };

// The sex a Russian name tells: its patronymic decides; else the first name's ending (-а, -я,
// and -ь of the female names that have it, female), with the usual exceptions (Никита, Илья,
// Кузьма, Фома, Лука, Савва, Данила and diminutives such as Миша, Дима, Ваня); Unknown for names
// worn by both (Саша, Женя, Валя, Слава) and names in other scripts.
TSexGuess GuessSex(std::string_view fullName);
TSexGuess GuessSex(const TPartnerName &name);
