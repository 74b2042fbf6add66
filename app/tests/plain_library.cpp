// A shared library that is no plug-in module: it has none of the entry points.
extern "C" int OstrelPlainLibraryAnswer() { return 42; }
