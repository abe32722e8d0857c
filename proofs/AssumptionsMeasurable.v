(* Each main theorem about measurable colourings has the type of its statement in
   StatementMeasurable.v, and rests on at most the three classical axioms of mathcomp's boolp;
   check-proofs.sh prints them and fails otherwise. Every type is checked before the first
   assumption list, so that the lists are the end of the output. *)

From Delta3 Require Import StatementMeasurable MeasurableTheorems.

Check (measurable_bound : measurable_bound_statement).
Check (candidate_measure_value : candidate_measure_value_statement).
Check (delta3_value : delta3_value_statement).
Check (measurable_stability : measurable_stability_statement).
Check (minimiser_unique : minimiser_unique_statement).

Print Assumptions measurable_bound.
Print Assumptions candidate_measure_value.
Print Assumptions delta3_value.
Print Assumptions measurable_stability.
Print Assumptions minimiser_unique.
