#pragma once

#include <QRandomGenerator>

#include <initializer_list>

/// Random choices that follow from a seed.
class Dice
{
public:
    explicit Dice(quint32 seed) : m_generator(seed) {}

    /// From 0 up to the limit, without it; 0 when there is no such number.
    int below(qsizetype limit) { return limit > 0 ? m_generator.bounded(int(limit)) : 0; }
    bool oneIn(int count) { return below(count) == 0; }

    /// The choices must not be empty.
    template<typename Choices>
    auto pick(const Choices &choices)
    {
        return std::data(choices)[below(std::ssize(choices))];
    }
    template<typename T>
    T pick(std::initializer_list<T> choices)
    {
        return pick<std::initializer_list<T>>(choices);
    }

private:
    QRandomGenerator m_generator;
};
