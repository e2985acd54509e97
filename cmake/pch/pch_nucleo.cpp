// Carries the precompiled Qt headers of the widget-free libraries.
