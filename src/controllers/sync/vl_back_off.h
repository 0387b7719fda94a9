#pragma once

class QRandomGenerator;

// The waits between tries of something the server did not answer, in milliseconds. Each wait is
// drawn from [lowest x base, base], and the base doubles after each wait up to `lastMs`, so the
// waits grow while the server stays silent (or answers with an error) and a device asks it less
// and less often. A spread below 1 keeps many devices that lost the server at the same moment
// from asking again all at the same moment: with lowest 0.5, half of the doubled base at least,
// so the waits still grow. reset() starts again from `firstMs` once the server answers. A wait is
// never shorter than a millisecond: a wait of 0 would ask again at once, over and over.
class VLBackOff {
public:
    // Without a generator the process-wide one draws the spread (it is only asked when
    // lowest < 1).
    VLBackOff(int firstMs, int lastMs, double lowest = 1.0, QRandomGenerator *generator = nullptr);

    // A single record's look-up (a write of unknown outcome): 1 s, doubling to 5 s, no spread. A
    // look-up is one small read, and an open view then shows what the server holds within moments
    // of its answering again.
    static VLBackOff forRecordLookUps();
    // What the server did not take, tried again by a whole list: a load that failed, and the
    // re-sync after offline pushes it left unanswered or answered with an error (which loads the
    // list when it is not loaded). From about a second (1-2 s) to a minute (30-60 s), each wait
    // drawn from the upper half of a base that doubles, so the waits still grow while devices
    // that lost the server at the same moment do not all ask again at the same moment.
    static VLBackOff forServerRetries(QRandomGenerator *generator = nullptr);

    // The wait before the next try; the one after it is drawn from twice the base.
    int next();
    // The server answered: the next wait is drawn from `firstMs` again.
    void reset();

private:
    int m_firstMs;
    int m_lastMs;
    double m_lowest;
    QRandomGenerator *m_generator;
    int m_baseMs;
};
