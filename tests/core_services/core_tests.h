#pragma once

// One runner per test class; the executable's main runs them in turn.
int runTimestampTests(int argc, char **argv);
int runPassHashTests(int argc, char **argv);
int runTranslatorTests(int argc, char **argv);
int runRecordHelpersTests(int argc, char **argv);
int runThemeTests(int argc, char **argv);
int runDetachedTasksTests(int argc, char **argv);
